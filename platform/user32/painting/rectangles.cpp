// Rectangle arithmetic of user32.
#include <algorithm>

#include "kernel32/entry_guard.h"
#include "win32.h"

BOOL WINAPI SetRect(LPRECT rect, int left, int top, int right, int bottom) try {
    if (!rect) return FALSE;
    *rect = RECT{left, top, right, bottom};
    return TRUE;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

BOOL WINAPI SetRectEmpty(LPRECT rect) {
    return SetRect(rect, 0, 0, 0, 0);
}

BOOL WINAPI IsRectEmpty(const RECT* rect) try {
    // A null pointer counts as empty, and so does a rectangle with zero or negative width or
    // height, such as {5,5,5,9}.
    return !rect || rect->left >= rect->right || rect->top >= rect->bottom;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

BOOL WINAPI InflateRect(LPRECT rect, int dx, int dy) try {
    if (!rect) return FALSE;
    *rect = RECT{rect->left - dx, rect->top - dy, rect->right + dx, rect->bottom + dy};
    return TRUE;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

BOOL WINAPI OffsetRect(LPRECT rect, int dx, int dy) try {
    if (!rect) return FALSE;
    *rect = RECT{rect->left + dx, rect->top + dy, rect->right + dx, rect->bottom + dy};
    return TRUE;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

// An empty intersection is {0, 0, 0, 0} and FALSE.
BOOL WINAPI IntersectRect(LPRECT out, const RECT* a, const RECT* b) try {
    if (!out || !a || !b) return FALSE;
    RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
           std::min(a->bottom, b->bottom)};
    // Example: {0,0,10,10} and {20,0,30,10} give {20,0,10,10}, which is empty and so is stored as
    // all zeros.
    if (IsRectEmpty(&r)) r = RECT{0, 0, 0, 0};
    *out = r;
    return !IsRectEmpty(&r);
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

BOOL WINAPI PtInRect(const RECT* rect, POINT p) try {
    // Left and top are inside and right and bottom are not, so {0,0,10,10} holds (0,0) but not
    // (10,5).
    return rect && p.x >= rect->left && p.x < rect->right && p.y >= rect->top && p.y < rect->bottom;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}
