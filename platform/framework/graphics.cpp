// Owning graphics objects and device contexts that restore what they replaced.
#include "framework/graphics.h"

#include <utility>

CGdiObject& CGdiObject::operator=(CGdiObject&& other) noexcept {
    // Takes the other's object and deletes the one held before.
    if (this != &other) Attach(other.Detach());
    return *this;
}

BOOL CGdiObject::Attach(HGDIOBJ object) {
    // Attaching the object already held keeps it instead of deleting it. Otherwise the previous
    // object is deleted first, and attaching null only deletes and gives FALSE.
    if (object == object_) return object != nullptr;
    DeleteObject();
    object_ = object;
    return object != nullptr;
}

HGDIOBJ CGdiObject::Detach() { return std::exchange(object_, nullptr); }

BOOL CGdiObject::DeleteObject() {
    if (!object_) return FALSE;
    // Detaches before deleting, so object_ never holds a deleted handle.
    return ::DeleteObject(Detach());
}

BOOL CBitmap::LoadBitmap(HINSTANCE resources, UINT id) {
    return Take(LoadBitmapA(resources, MAKEINTRESOURCEA(id)));
}

BOOL CBitmap::CreateCompatibleBitmap(HDC dc, int width, int height) {
    return Take(::CreateCompatibleBitmap(dc, width, height));
}

BOOL CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel,
                           const void* bits) {
    return Take(::CreateBitmap(width, height, planes, bitsPerPixel, bits));
}

BOOL CPalette::CreatePalette(const LOGPALETTE* palette) { return Take(::CreatePalette(palette)); }

BOOL CPalette::CreateHalftonePalette(HDC dc) { return Take(::CreateHalftonePalette(dc)); }

BOOL CBrush::CreateSolidBrush(COLORREF color) { return Take(::CreateSolidBrush(color)); }

BOOL CPen::CreatePen(int style, int width, COLORREF color) {
    return Take(::CreatePen(style, width, color));
}

BOOL CFont::CreateFontIndirect(const LOGFONTA& font) { return Take(::CreateFontIndirectA(&font)); }

namespace {

// The slot of an object's kind among the originals a context keeps.
int KindSlot(HGDIOBJ object) {
    // Slot 2 is also the one that SelectPalette and RestoreObjects use for palettes. Other kinds,
    // such as regions, get -1 and are not remembered.
    switch (GetObjectType(object)) {
        case OBJ_PEN: return 0;
        case OBJ_BRUSH: return 1;
        case OBJ_PAL: return 2;
        case OBJ_FONT: return 3;
        case OBJ_BITMAP: return 4;
        default: return -1;
    }
}

}  // namespace

CDC::~CDC() {
    // The originals go back into the context before an owned one is deleted; an attached context
    // is left to its owner.
    RestoreObjects();
    if (owned_ && dc_) DeleteDC(dc_);
}

BOOL CDC::Attach(HDC dc) {
    // Only an empty object attaches, and what it attaches is not owned, so it is never deleted
    // here.
    if (dc_ || !dc) return FALSE;
    SetHandle(dc, false);
    return TRUE;
}

HDC CDC::Detach() {
    // Restores the originals first, so the handle goes back holding what it had when received.
    RestoreObjects();
    owned_ = false;
    return std::exchange(dc_, nullptr);
}

BOOL CDC::CreateCompatibleDC(HDC dc) {
    if (dc_) return FALSE;
    HDC made = ::CreateCompatibleDC(dc);
    if (made) SetHandle(made, true);
    return made != nullptr;
}

void CDC::SetHandle(HDC dc, bool owned) {
    dc_ = dc;
    owned_ = owned;
    // Remembered originals belong to the previous context, so they are cleared.
    for (HGDIOBJ& o : original_) o = nullptr;
}

HGDIOBJ CDC::SelectObject(HGDIOBJ object) {
    HGDIOBJ previous = ::SelectObject(dc_, object);
    int slot = previous ? KindSlot(previous) : -1;
    // Only the first object replaced of each kind is kept. For example, selecting pen A and then
    // pen B remembers the context's first pen, not A.
    if (slot >= 0 && !original_[slot]) original_[slot] = previous;
    return previous;
}

HPALETTE CDC::SelectPalette(HPALETTE palette, BOOL background) {
    HPALETTE previous = ::SelectPalette(dc_, palette, background);
    if (previous && !original_[2]) original_[2] = previous;
    return previous;
}

void CDC::RestoreObjects() {
    if (!dc_) return;
    for (int slot = 0; slot < 5; ++slot) {
        HGDIOBJ o = std::exchange(original_[slot], nullptr);
        if (!o) continue;
        // Palettes go back through SelectPalette in the foreground, the rest through SelectObject.
        if (slot == 2)
            ::SelectPalette(dc_, static_cast<HPALETTE>(o), FALSE);
        else
            ::SelectObject(dc_, o);
    }
}

CClientDC::CClientDC(HWND window, bool wholeWindow) : window_(window) {
    // wholeWindow takes a context for the whole window, frame included. The context is not owned,
    // so the destructor releases it instead of deleting it.
    if (HDC dc = wholeWindow ? GetWindowDC(window) : GetDC(window)) SetHandle(dc, false);
}

CClientDC::~CClientDC() {
    RestoreObjects();
    // Returned with ReleaseDC to the window it came from, after its originals are restored.
    if (HDC dc = Detach()) ReleaseDC(window_, dc);
}

CPaintDC::CPaintDC(HWND window) : window_(window) {
    // The context from BeginPaint is paired in the destructor with EndPaint and the same
    // PAINTSTRUCT.
    if (HDC dc = BeginPaint(window, &paint_)) SetHandle(dc, false);
}

CPaintDC::~CPaintDC() {
    // Detach restores the originals before EndPaint ends the painting.
    if (Detach()) EndPaint(window_, &paint_);
}
