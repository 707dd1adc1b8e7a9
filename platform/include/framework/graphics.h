// Graphics objects that own their handle (deleted with the object) and device
// contexts that give back what they got: a context restores the objects it
// replaced before it is released or deleted, so an owning object is never
// deleted while it is still selected through it.
#pragma once

#include "win32.h"
#include "win32/painting.h"

class CGdiObject {
public:
    CGdiObject() = default;
    explicit CGdiObject(HGDIOBJ object) : object_(object) {}
    virtual ~CGdiObject() { DeleteObject(); }
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
    CGdiObject(CGdiObject&& other) noexcept : object_(other.Detach()) {}
    CGdiObject& operator=(CGdiObject&& other) noexcept;

    HGDIOBJ Handle() const { return object_; }
    // Takes ownership (the object held before is deleted); FALSE for null.
    BOOL Attach(HGDIOBJ object);
    // Gives up ownership.
    HGDIOBJ Detach();
    BOOL DeleteObject();
    int GetObject(int size, void* out) const { return GetObjectA(object_, size, out); }

protected:
    // Owns a newly made handle; FALSE (nothing held) when it is null.
    BOOL Take(HGDIOBJ made) { return Attach(made); }

private:
    HGDIOBJ object_ = nullptr;
};

class CBitmap : public CGdiObject {
public:
    operator HBITMAP() const { return static_cast<HBITMAP>(Handle()); }
    BOOL LoadBitmap(HINSTANCE resources, UINT id);
    BOOL CreateCompatibleBitmap(HDC dc, int width, int height);
    BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
    BOOL GetBitmap(BITMAP* out) const { return GetObject(sizeof(BITMAP), out) != 0; }
};

class CPalette : public CGdiObject {
public:
    operator HPALETTE() const { return static_cast<HPALETTE>(Handle()); }
    BOOL CreatePalette(const LOGPALETTE* palette);
    BOOL CreateHalftonePalette(HDC dc);
    UINT GetEntries(UINT start, UINT count, PALETTEENTRY* out) const {
        return GetPaletteEntries(*this, start, count, out);
    }
};

class CBrush : public CGdiObject {
public:
    operator HBRUSH() const { return static_cast<HBRUSH>(Handle()); }
    BOOL CreateSolidBrush(COLORREF color);
};

class CPen : public CGdiObject {
public:
    operator HPEN() const { return static_cast<HPEN>(Handle()); }
    BOOL CreatePen(int style, int width, COLORREF color);
};

class CFont : public CGdiObject {
public:
    operator HFONT() const { return static_cast<HFONT>(Handle()); }
    BOOL CreateFontIndirect(const LOGFONTA& font);
};

// A device context. Attached contexts are only borrowed; CreateCompatibleDC
// makes one the object deletes.
class CDC {
public:
    CDC() = default;
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC Handle() const { return dc_; }
    operator HDC() const { return dc_; }
    BOOL Attach(HDC dc);
    HDC Detach();
    BOOL CreateCompatibleDC(HDC dc);

    // Selects an object; the first object replaced of each kind comes back
    // when the context is given up (or by RestoreObjects).
    HGDIOBJ SelectObject(HGDIOBJ object);
    HGDIOBJ SelectObject(const CGdiObject& object) { return SelectObject(object.Handle()); }
    HPALETTE SelectPalette(HPALETTE palette, BOOL background);
    void RestoreObjects();

    UINT RealizePalette() const { return ::RealizePalette(dc_); }
    int GetDeviceCaps(int index) const { return ::GetDeviceCaps(dc_, index); }
    int FillRect(const RECT& rect, HBRUSH brush) const { return ::FillRect(dc_, &rect, brush); }
    BOOL BitBlt(int x, int y, int width, int height, HDC source, int srcX, int srcY,
                DWORD rop) const {
        return ::BitBlt(dc_, x, y, width, height, source, srcX, srcY, rop);
    }
    BOOL StretchBlt(int x, int y, int width, int height, HDC source, int srcX, int srcY,
                    int srcWidth, int srcHeight, DWORD rop) const {
        return ::StretchBlt(dc_, x, y, width, height, source, srcX, srcY, srcWidth, srcHeight,
                            rop);
    }
    COLORREF SetPixel(int x, int y, COLORREF color) const { return ::SetPixel(dc_, x, y, color); }
    COLORREF GetPixel(int x, int y) const { return ::GetPixel(dc_, x, y); }
    COLORREF SetTextColor(COLORREF color) const { return ::SetTextColor(dc_, color); }
    COLORREF SetBkColor(COLORREF color) const { return ::SetBkColor(dc_, color); }
    int SetBkMode(int mode) const { return ::SetBkMode(dc_, mode); }

protected:
    void SetHandle(HDC dc, bool owned);

private:
    HDC dc_ = nullptr;
    bool owned_ = false;
    HGDIOBJ original_[5] = {};  // pen, brush, palette, font, bitmap
};

// The client area of a window (GetDC / ReleaseDC).
class CClientDC : public CDC {
public:
    explicit CClientDC(HWND window) : CClientDC(window, false) {}
    ~CClientDC() override;

protected:
    CClientDC(HWND window, bool wholeWindow);

private:
    HWND window_;
};

// The whole window, frame included (GetWindowDC / ReleaseDC).
class CWindowDC : public CClientDC {
public:
    explicit CWindowDC(HWND window) : CClientDC(window, true) {}
};

// The context of a window's WM_PAINT: BeginPaint (which validates the
// window) when made, EndPaint when let go.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(HWND window);
    ~CPaintDC() override;

    // What BeginPaint told: the area to paint and whether it was erased.
    const PAINTSTRUCT& PaintInfo() const { return paint_; }

private:
    HWND window_;
    PAINTSTRUCT paint_{};
};
