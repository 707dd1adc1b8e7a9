// Scope guards for platform handles: one move-only template, one alias per
// handle kind, so that no release path is written by hand.
#pragma once

#include <cstdint>
#include <utility>

#include "win32.h"

template <typename T, auto Close, std::intptr_t Invalid = 0>
class UniqueHandle {
public:
    UniqueHandle() = default;
    explicit UniqueHandle(T handle) : m_handle(handle) {}
    ~UniqueHandle() { reset(); }
    UniqueHandle(UniqueHandle&& other) noexcept : m_handle(other.release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;

    static T invalid() { return reinterpret_cast<T>(Invalid); }
    T get() const { return m_handle; }
    explicit operator bool() const { return m_handle != invalid(); }
    T release() { return std::exchange(m_handle, invalid()); }
    void reset(T handle = invalid()) {
        T old = std::exchange(m_handle, handle);
        if (old != invalid()) Close(old);
    }

private:
    T m_handle = invalid();
};

// COM-style objects are released, not closed.
template <typename I>
void ReleaseInterface(I* object) {
    object->Release();
}

using UniqueKey = UniqueHandle<HKEY, RegCloseKey>;
using UniqueDC = UniqueHandle<HDC, DeleteDC>;
using UniqueModule = UniqueHandle<HMODULE, FreeLibrary>;
using UniqueFind = UniqueHandle<HANDLE, FindClose, -1>;
using UniqueDirectDraw = UniqueHandle<LPDIRECTDRAW, ReleaseInterface<IDirectDraw>>;
using UniqueWindow = UniqueHandle<HWND, DestroyWindow>;
using UniqueHook = UniqueHandle<HHOOK, UnhookWindowsHookEx>;
using UniqueBitmap = UniqueHandle<HBITMAP, DeleteObject>;
using UniquePalette = UniqueHandle<HPALETTE, DeleteObject>;
using UniqueBrush = UniqueHandle<HBRUSH, DeleteObject>;
using UniqueImageList = UniqueHandle<HIMAGELIST, ImageList_Destroy>;

// An object selected into a device context for a scope: the one it replaced
// goes back on exit.
class SelectedObject {
public:
    SelectedObject(HDC dc, HGDIOBJ object) : m_dc(dc), m_old(SelectObject(dc, object)) {}
    ~SelectedObject() {
        if (m_old) SelectObject(m_dc, m_old);
    }
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;
    explicit operator bool() const { return m_old != nullptr; }

private:
    HDC m_dc;
    HGDIOBJ m_old;
};

// A palette selected into a device context for a scope; the previous one goes
// back as a background palette.
class SelectedPalette {
public:
    SelectedPalette(HDC dc, HPALETTE palette, BOOL background)
        : m_dc(dc), m_old(SelectPalette(dc, palette, background)) {}
    ~SelectedPalette() {
        if (m_old) SelectPalette(m_dc, m_old, TRUE);
    }
    SelectedPalette(const SelectedPalette&) = delete;
    SelectedPalette& operator=(const SelectedPalette&) = delete;

private:
    HDC m_dc;
    HPALETTE m_old;
};
