#include "gdi32/objects/system_colors.h"

#include "gdi32/objects/gdi_objects.h"
#include "kernel32/entry_guard.h"

namespace vyx::gdi32 {
namespace {

constexpr COLORREF kDefaults[kSystemColorCount] = {
    RGB(192, 192, 192),  // scroll bar
    RGB(0, 128, 128),    // desktop
    RGB(0, 0, 128),      // active caption
    RGB(128, 128, 128),  // inactive caption
    RGB(192, 192, 192),  // menu
    RGB(255, 255, 255),  // window
    RGB(0, 0, 0),        // window frame
    RGB(0, 0, 0),        // menu text
    RGB(0, 0, 0),        // window text
    RGB(255, 255, 255),  // caption text
    RGB(192, 192, 192),  // active border
    RGB(192, 192, 192),  // inactive border
    RGB(128, 128, 128),  // application workspace
    RGB(0, 0, 128),      // highlight
    RGB(255, 255, 255),  // highlight text
    RGB(192, 192, 192),  // button face
    RGB(128, 128, 128),  // button shadow
    RGB(128, 128, 128),  // grey text
    RGB(0, 0, 0),        // button text
    RGB(192, 192, 192),  // inactive caption text
    RGB(255, 255, 255),  // button highlight
    RGB(0, 0, 0),        // 3D dark shadow
    RGB(192, 192, 192),  // 3D light
    RGB(0, 0, 0),        // tooltip text
    RGB(255, 255, 225),  // tooltip background
};

}  // namespace

COLORREF SystemColor(int index) {
    return index >= 0 && index < kSystemColorCount ? kDefaults[index] : CLR_INVALID;
}

}  // namespace vyx::gdi32

DWORD WINAPI GetSysColor(int index) try {
    COLORREF c = vyx::gdi32::SystemColor(index);
    return c == CLR_INVALID ? 0 : c;
} catch (...) {
    return vyx::kernel32::Failed(DWORD(0));
}

// The brushes of the system colours are stock objects: deleting one fails.
HBRUSH WINAPI GetSysColorBrush(int index) try {
    if (vyx::gdi32::SystemColor(index) == CLR_INVALID) return nullptr;
    return vyx::gdi32::SystemColorBrush(index);
} catch (...) {
    return vyx::kernel32::Failed(HBRUSH(nullptr));
}
