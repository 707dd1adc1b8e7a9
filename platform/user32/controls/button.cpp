// Push buttons, check boxes and group boxes. A click is a button press and
// release inside the button, whoever sends them (the mouse, a program posting
// them, BM_CLICK), or the space bar pressed and released; it toggles an
// automatic check box and tells the parent BN_CLICKED. A press takes the
// focus and the mouse capture, so the release is seen wherever it happens,
// and the button shows pushed only while the cursor is over it.
#include "controls.h"
#include "win32.h"

namespace vyx::user32::controls {
namespace {

constexpr int kState = 0;  // BST_* bits
constexpr int kFont = 8;

LONG_PTR Type(HWND button) { return GetWindowLongA(button, GWL_STYLE) & BS_TYPEMASK; }
bool IsRadioType(LONG_PTR type) { return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON; }
bool IsCheckType(LONG_PTR type) {
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || IsRadioType(type);
}
LONG_PTR State(HWND button) { return GetWindowLongA(button, kState); }
void SetState(HWND button, LONG_PTR state) {
    if (SetWindowLongA(button, kState, state) != state) Changed(button);
}

// An automatic radio button that is clicked is checked, the other radio
// buttons of its group (siblings up to the next WS_GROUP) are not.
void CheckInGroup(HWND button) {
    HWND first = button;
    while (!(GetWindowLongA(first, GWL_STYLE) & WS_GROUP))
        if (HWND previous = GetWindow(first, GW_HWNDPREV)) first = previous;
        else break;
    for (HWND w = first; w; w = GetWindow(w, GW_HWNDNEXT)) {
        if (w != first && (GetWindowLongA(w, GWL_STYLE) & WS_GROUP)) break;
        if (w != button && IsRadioType(Type(w))) SendMessageA(w, BM_SETCHECK, BST_UNCHECKED, 0);
    }
    SendMessageA(button, BM_SETCHECK, BST_CHECKED, 0);
}

bool Inside(HWND button, LPARAM at) {
    RECT r{};
    GetClientRect(button, &r);
    int x = static_cast<short>(LOWORD(at)), y = static_cast<short>(HIWORD(at));
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

void Press(HWND button) {
    if (Type(button) == BS_GROUPBOX) return;
    if (GetFocus() != button) SetFocus(button);
    SetCapture(button);
    SetState(button, State(button) | BST_PUSHED);
}

// While the press lasts, the button shows pushed when the cursor is over it.
void Follow(HWND button, LPARAM at) {
    if (GetCapture() != button) return;
    LONG_PTR state = State(button);
    SetState(button, Inside(button, at) ? state | BST_PUSHED : state & ~LONG_PTR(BST_PUSHED));
}

LRESULT DialogCode(HWND button) {
    switch (Type(button)) {
        case BS_GROUPBOX: return DLGC_STATIC;
        case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        case BS_PUSHBUTTON: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
        default: return DLGC_BUTTON;
    }
}

void Release(HWND button, LPARAM at) {
    bool captured = GetCapture() == button;
    if (captured) ReleaseCapture();
    LONG_PTR state = State(button);
    if (!(state & BST_PUSHED) && !captured) return;
    state &= ~LONG_PTR(BST_PUSHED);
    if (Inside(button, at) && Type(button) == BS_AUTOCHECKBOX) state ^= BST_CHECKED;
    SetState(button, state);
    if (Inside(button, at) && Type(button) == BS_AUTORADIOBUTTON) CheckInGroup(button);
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
            Press(button);
            return 0;
        case WM_MOUSEMOVE:
            Follow(button, lParam);
            return 0;
        case WM_LBUTTONUP:
            Release(button, lParam);
            return 0;
        case WM_KEYDOWN:
            if (wParam == VK_SPACE && !(State(button) & BST_PUSHED) && Type(button) != BS_GROUPBOX)
                SetState(button, State(button) | BST_PUSHED);
            return 0;
        case WM_KEYUP:
            if (wParam == VK_SPACE && (State(button) & BST_PUSHED)) Release(button, MAKELPARAM(0, 0));
            return 0;
        case WM_GETDLGCODE:
            return DialogCode(button);
        case WM_NCHITTEST:
            if (Type(button) == BS_GROUPBOX) return HTTRANSPARENT;  // the controls inside take the mouse
            return DefWindowProcA(button, message, wParam, lParam);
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
            if (lParam) Changed(button);
            return 0;
        }
        case WM_PAINT:
            PaintButton(button, State(button));
            return 0;
        case WM_SETTEXT:
        case WM_ENABLE:
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            Changed(button);
            return DefWindowProcA(button, message, wParam, lParam);
        default:
            return DefWindowProcA(button, message, wParam, lParam);
    }
}

}  // namespace vyx::user32::controls
