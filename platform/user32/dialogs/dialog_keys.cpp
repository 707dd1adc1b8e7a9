// Keyboard use of a dialog: Tab and Shift+Tab walk the tab stops, arrows
// walk a group (and check the radio button they reach), Enter presses the
// default button (or the push button that has the focus), Escape cancels,
// and Alt with a mnemonic (or the bare letter, where the focus takes no
// characters) acts on the control it underlines. A control keeps any of these
// keys it claims with WM_GETDLGCODE. Child dialogs (property pages) and
// WS_EX_CONTROLPARENT windows lend their controls to the walk.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "dialog_internal.h"
#include "kernel32/entry_guard.h"
#include "user32/windows/mnemonic.h"
#include "win32.h"

namespace vyx::user32 {
namespace {

bool Shown(HWND w) {
    LONG_PTR style = GetWindowLongA(w, GWL_STYLE);
    return (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

bool LendsControls(HWND w) {
    if (GetWindowLongA(w, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) return true;
    char cls[16] = "";
    GetClassNameA(w, cls, sizeof cls);
    return lstrcmpA(cls, kDialogClass) == 0;
}

// The dialog's controls in tab order, child dialogs opened up.
void Controls(HWND parent, std::vector<HWND>& out) {
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        if (!Shown(c)) continue;
        if (LendsControls(c)) Controls(c, out);
        else out.push_back(c);
    }
}

LRESULT Code(HWND control) { return control ? SendMessageA(control, WM_GETDLGCODE, 0, 0) : 0; }

// Focus as the dialog manager gives it: an edit control's text is selected.
void FocusControl(HWND control) {
    if (!control) return;
    SetFocus(control);
    if (Code(control) & DLGC_HASSETSEL) SendMessageA(control, EM_SETSEL, 0, -1);
}

void Command(HWND dialog, int id) {
    HWND control = GetDlgItem(dialog, id);
    if (control && !IsWindowEnabled(control)) return;
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(control));
}

// Enter: the focused push button, else the dialog's default button.
void PressDefault(HWND dialog, HWND focus) {
    if (focus && (Code(focus) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
        SendMessageA(focus, BM_CLICK, 0, 0);
        return;
    }
    LRESULT def = SendMessageA(dialog, DM_GETDEFID, 0, 0);
    Command(dialog, HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK);
}

// A mnemonic clicks its button; on a label or group box it moves the focus
// to the next control that takes it.
bool UseMnemonic(HWND dialog, unsigned char typed) {
    std::vector<HWND> controls;
    Controls(dialog, controls);
    typed = static_cast<unsigned char>(std::tolower(typed));
    for (size_t i = 0; i < controls.size(); ++i) {
        char text[256] = "";
        GetWindowTextA(controls[i], text, sizeof text);
        if (MnemonicOf(text) != typed) continue;
        LRESULT code = Code(controls[i]);
        if (code & DLGC_STATIC) {
            for (size_t j = i + 1; j < controls.size(); ++j)
                if (GetWindowLongA(controls[j], GWL_STYLE) & WS_TABSTOP) {
                    FocusControl(controls[j]);
                    break;
                }
        } else if (code & DLGC_BUTTON) {
            if (!(code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) SetFocus(controls[i]);
            SendMessageA(controls[i], BM_CLICK, 0, 0);
        } else {
            FocusControl(controls[i]);
        }
        return true;
    }
    return false;
}

bool Arrow(WPARAM key) { return key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN; }

bool KeyDown(HWND dialog, const MSG& msg, LRESULT code) {
    HWND focus = msg.hwnd == dialog ? nullptr : msg.hwnd;
    switch (msg.wParam) {
        case VK_TAB:
            if (code & DLGC_WANTTAB) return false;
            FocusControl(GetNextDlgTabItem(dialog, focus, GetKeyState(VK_SHIFT) < 0));
            return true;
        case VK_RETURN:
            PressDefault(dialog, focus);
            return true;
        case VK_ESCAPE:
            Command(dialog, IDCANCEL);
            return true;
        default:
            break;
    }
    if (!Arrow(msg.wParam) || (code & DLGC_WANTARROWS) || !focus) return false;
    HWND next = GetNextDlgGroupItem(dialog, focus, msg.wParam == VK_LEFT || msg.wParam == VK_UP);
    FocusControl(next);
    if (next != focus && (Code(next) & DLGC_RADIOBUTTON)) SendMessageA(next, BM_CLICK, 0, 0);
    return true;
}

bool HandleKey(HWND dialog, const MSG& msg) {
    if (msg.message != WM_KEYDOWN && msg.message != WM_CHAR && msg.message != WM_SYSCHAR) return false;
    LRESULT code = msg.hwnd != dialog ? SendMessageA(msg.hwnd, WM_GETDLGCODE, msg.wParam,
                                                     reinterpret_cast<LPARAM>(&msg))
                                      : 0;
    if (code & DLGC_WANTALLKEYS) return false;
    switch (msg.message) {
        case WM_KEYDOWN: return KeyDown(dialog, msg, code);
        case WM_SYSCHAR: return UseMnemonic(dialog, static_cast<unsigned char>(msg.wParam));
        case WM_CHAR:
            return !(code & DLGC_WANTCHARS) && msg.wParam > ' ' &&
                   UseMnemonic(dialog, static_cast<unsigned char>(msg.wParam));
        default: return false;
    }
}

// The neighbour of `control` in `list`, wrapping around.
HWND Neighbour(const std::vector<HWND>& list, HWND control, bool previous) {
    if (list.empty()) return nullptr;
    auto at = std::find(list.begin(), list.end(), control);
    if (at == list.end()) return previous ? list.back() : list.front();
    long i = at - list.begin(), n = static_cast<long>(list.size());
    return list[static_cast<size_t>((i + (previous ? n - 1 : 1)) % n)];
}

}  // namespace
}  // namespace vyx::user32

using namespace vyx::user32;

HWND WINAPI GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) try {
    std::vector<HWND> controls, stops;
    Controls(dialog, controls);
    for (HWND c : controls)
        if (c == control || (GetWindowLongA(c, GWL_STYLE) & WS_TABSTOP)) stops.push_back(c);
    HWND next = Neighbour(stops, control, previous);
    return next ? next : control;
} catch (...) {
    return vyx::kernel32::Failed(HWND(nullptr));
}

HWND WINAPI GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) try {
    if (!control || !IsChild(dialog, control)) return nullptr;
    HWND first = control;
    while (!(GetWindowLongA(first, GWL_STYLE) & WS_GROUP))
        if (HWND before = GetWindow(first, GW_HWNDPREV)) first = before;
        else break;
    std::vector<HWND> group;
    for (HWND w = first; w; w = GetWindow(w, GW_HWNDNEXT)) {
        if (w != first && (GetWindowLongA(w, GWL_STYLE) & WS_GROUP)) break;
        if (w == control || Shown(w)) group.push_back(w);
    }
    return Neighbour(group, control, previous);
} catch (...) {
    return vyx::kernel32::Failed(HWND(nullptr));
}

// What the dialog manager does not take goes to the window it is for.
BOOL WINAPI IsDialogMessageA(HWND dialog, LPMSG msg) try {
    if (!msg || !dialog || (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd))) return FALSE;
    if (HandleKey(dialog, *msg)) return TRUE;
    TranslateMessage(msg);
    DispatchMessageA(msg);
    return TRUE;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}
