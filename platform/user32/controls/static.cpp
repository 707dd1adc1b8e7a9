// Static controls: a text, or a picture of the module named by identifier in
// the template (SS_BITMAP, SS_ICON). Unless SS_NOTIFY asks otherwise, the
// mouse passes through them to what lies beneath.
#include "controls.h"
#include "win32.h"

namespace vyx::user32::controls {
namespace {

// The window slots: the picture's handle at 0, the font at 8.
constexpr int kImage = 0, kFont = 8;

void LoadTemplatePicture(HWND window, const CREATESTRUCTA* cs) {
    // Only an integer resource name loads a picture; any other name stores nothing, and a type
    // that is neither bitmap nor icon stores null.
    if (!cs || !cs->lpszName || !IS_INTRESOURCE(cs->lpszName)) return;
    LONG type = cs->style & SS_TYPEMASK;
    HANDLE image = nullptr;
    if (type == SS_BITMAP) image = LoadBitmapA(cs->hInstance, cs->lpszName);
    if (type == SS_ICON) image = LoadIconA(cs->hInstance, cs->lpszName);
    SetWindowLongA(window, kImage, reinterpret_cast<LONG_PTR>(image));
}

}  // namespace

LRESULT CALLBACK StaticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SETFONT:
        case WM_GETFONT:
            return FontMessage(window, message, wParam, kFont);
        case WM_NCCREATE:
            // The picture is loaded from the template's text field, which holds the resource
            // identifier, before the default procedure finishes creation.
            LoadTemplatePicture(window, reinterpret_cast<const CREATESTRUCTA*>(lParam));
            return DefWindowProcA(window, message, wParam, lParam);
        case STM_SETIMAGE:
        case STM_SETICON: {
            // STM_SETICON carries the icon in wParam, STM_SETIMAGE the image in lParam.
            LONG_PTR image = message == STM_SETICON ? static_cast<LONG_PTR>(wParam) : lParam;
            Changed(window);
            // SetWindowLongA returns the slot's previous value, which is handed back as the old
            // picture.
            return SetWindowLongA(window, kImage, image);
        }
        case WM_PAINT:
            PaintStatic(window, reinterpret_cast<HANDLE>(GetWindowLongA(window, kImage)));
            return 0;
        case WM_SETTEXT:
        case WM_ENABLE:
            Changed(window);
            return DefWindowProcA(window, message, wParam, lParam);
        case WM_NCHITTEST:
            // HTTRANSPARENT lets the hit test fall through to the window beneath.
            if (!(GetWindowLongA(window, GWL_STYLE) & SS_NOTIFY)) return HTTRANSPARENT;
            return DefWindowProcA(window, message, wParam, lParam);
        case WM_GETDLGCODE:
            return DLGC_STATIC;
        case STM_GETIMAGE:
        case STM_GETICON:
            return GetWindowLongA(window, kImage);
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace vyx::user32::controls
