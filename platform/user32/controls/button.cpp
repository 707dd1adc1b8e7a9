// Push buttons, check boxes and group boxes. A click is a button press and
// release inside the button, whoever sends them; it toggles an automatic check
// box and tells the parent BN_CLICKED.
#include "controls.h"

namespace vyx::user32::controls {
namespace {

constexpr int kState = 0;  // BST_* bits
constexpr int kFont = 8;

LONG_PTR Type(HWND button) { return GetWindowLongA(button, GWL_STYLE) & BS_TYPEMASK; }
bool IsCheckType(LONG_PTR type) { return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX; }
LONG_PTR State(HWND button) { return GetWindowLongA(button, kState); }
void SetState(HWND button, LONG_PTR state) { SetWindowLongA(button, kState, state); }

bool Inside(HWND button, LPARAM at) {
    RECT r{};
    GetClientRect(button, &r);
    int x = static_cast<short>(LOWORD(at)), y = static_cast<short>(HIWORD(at));
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

void Release(HWND button, LPARAM at) {
    LONG_PTR state = State(button);
    if (!(state & BST_PUSHED)) return;
    state &= ~LONG_PTR(BST_PUSHED);
    if (Inside(button, at) && Type(button) == BS_AUTOCHECKBOX) state ^= BST_CHECKED;
    SetState(button, state);
    if (Inside(button, at)) Notify(button, BN_CLICKED);
}

}  // namespace

LRESULT CALLBACK ButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SETFONT:
        case WM_GETFONT:
            return FontMessage(button, message, wParam, kFont);
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            if (Type(button) != BS_GROUPBOX) SetState(button, State(button) | BST_PUSHED);
            return 0;
        case WM_LBUTTONUP:
            Release(button, lParam);
            return 0;
        case BM_CLICK: {
            RECT r{};
            GetClientRect(button, &r);
            LPARAM centre = MAKELPARAM(r.right / 2, r.bottom / 2);
            SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, centre);
            SendMessageA(button, WM_LBUTTONUP, 0, centre);
            return 0;
        }
        case BM_GETCHECK:
            return IsCheckType(Type(button)) ? (State(button) & BST_CHECKED) : 0;
        case BM_SETCHECK:
            if (IsCheckType(Type(button)))
                SetState(button, (State(button) & ~LONG_PTR(BST_CHECKED)) | (wParam & BST_CHECKED));
            return 0;
        case BM_GETSTATE:
            return State(button);
        case BM_SETSTATE:
            SetState(button, wParam ? State(button) | BST_PUSHED
                                    : State(button) & ~LONG_PTR(BST_PUSHED));
            return 0;
        case BM_SETSTYLE: {
            LONG_PTR style = GetWindowLongA(button, GWL_STYLE);
            SetWindowLongA(button, GWL_STYLE, (style & ~0xFFFF) | (wParam & 0xFFFF));
            return 0;
        }
        default:
            return DefWindowProcA(button, message, wParam, lParam);
    }
}

}  // namespace vyx::user32::controls
