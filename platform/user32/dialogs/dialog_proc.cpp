// The dialog window procedure: the dialog's own procedure first, then the
// platform's default handling; and what is recorded when a dialog goes away.
#include "dialog_internal.h"
#include "kernel32/entry_guard.h"
#include "user32/harness/ui_record.h"
#include "win32.h"

namespace vyx::user32 {
namespace {

// Messages whose answer is the dialog procedure's return value itself rather
// than DWL_MSGRESULT.
bool AnswersDirectly(UINT message) {
    // For these messages DefDlgProcA returns the dialog procedure's nonzero result as it stands;
    // for all others it reads DWL_MSGRESULT instead.
    return message == WM_INITDIALOG || (message >= 0x0132 && message <= 0x0138) ||  // WM_CTLCOLOR*
           message == 0x0039 ||                                                    // WM_COMPAREITEM
           message == 0x002E || message == 0x002F ||  // WM_VKEYTOITEM, WM_CHARTOITEM
           message == 0x0037;                         // WM_QUERYDRAGICON
}

// Class names are compared without case, and a name longer than the 16-byte buffer is cut short
// and so never matches. Only plain and auto check boxes count, so RecordDialog stores no check
// state for three-state boxes or radio buttons.
bool IsCheckBox(HWND control) {
    char cls[16] = "";
    GetClassNameA(control, cls, sizeof cls);
    LONG_PTR type = GetWindowLongA(control, GWL_STYLE) & BS_TYPEMASK;
    return lstrcmpiA(cls, "Button") == 0 && (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX);
}

// Walks only the dialog's direct children in z-order, and the first Button styled BS_DEFPUSHBUTTON
// wins. The result packs the id in the low word and DC_HASDEFID in the high word, which is how
// PressDefault in dialog_keys.cpp splits it.
LRESULT DefaultId(HWND dialog) {
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        char cls[16] = "";
        GetClassNameA(c, cls, sizeof cls);
        if (lstrcmpiA(cls, "Button") == 0 &&
            (GetWindowLongA(c, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            return MAKELONG(GetDlgCtrlID(c), DC_HASDEFID);
    }
    // With no default button the high word is not DC_HASDEFID, so PressDefault falls back to IDOK.
    return 0;
}

// A dialog's caption, its controls' final texts and check marks, and how it ended.
void RecordDialog(HWND dialog, const DialogState& state) {
    ui::Shown shown;
    shown.kind = "dialog";
    GetWindowThreadProcessId(dialog, &shown.pid);
    char text[1024] = "";
    GetWindowTextA(dialog, text, sizeof text);
    shown.caption = text;
    shown.style = static_cast<DWORD>(GetWindowLongA(dialog, GWL_STYLE));
    shown.owner = static_cast<DWORD>(reinterpret_cast<UINT_PTR>(GetWindow(dialog, GW_OWNER)));
    shown.templateId = state.templateId;
    shown.result = static_cast<int>(state.result);
    // answeredBy is filled by RunModalDialog only when the driver ended the dialog; otherwise the
    // program itself closed it.
    shown.by = state.answeredBy.empty() ? "program" : state.answeredBy;
    // Only direct children are read, all into the one text buffer; two children with the same id
    // share one entry, and the later one in z-order wins.
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        int id = GetDlgCtrlID(c);
        GetWindowTextA(c, text, sizeof text);
        shown.controls[id] = text;
        if (IsCheckBox(c)) shown.checks[id] = static_cast<int>(SendMessageA(c, BM_GETCHECK, 0, 0));
    }
    ui::Record(shown);
}

// The dialog's own procedure may choose the ground with WM_CTLCOLORDLG.
LRESULT EraseBackground(HWND dialog, HDC dc) {
    // Sent to the dialog itself, so it passes through DefDlgProcA. AnswersDirectly covers this
    // message, so the brush is the procedure's own return value. An unhandled message ends in
    // DefWindowProcA.
    auto brush = reinterpret_cast<HBRUSH>(
        SendMessageA(dialog, WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(dialog)));
    RECT r;
    GetClientRect(dialog, &r);
    FillRect(dc, &r, brush ? brush : GetSysColorBrush(COLOR_3DFACE));
    return 1;
}

// A dialog keeps its focused control while inactive and gives it the focus
// back when it is activated (or focused itself); at first, the first tab stop.
void RestoreFocus(HWND dialog, DialogState* state) {
    // A control inside the dialog that already has the focus keeps it.
    HWND focus = GetFocus();
    if (focus && IsChild(dialog, focus)) return;
    // lastFocus may have been destroyed or moved elsewhere since deactivation, so it is checked
    // again. Without it, GetNextDlgTabItem with no control gives the first tab stop, or null when
    // there is none.
    HWND to = state && IsWindow(state->lastFocus) && IsChild(dialog, state->lastFocus)
                  ? state->lastFocus
                  : GetNextDlgTabItem(dialog, nullptr, FALSE);
    if (!to) to = dialog;
    // SetFocus on the dialog comes back here through WM_SETFOCUS; this check ends that second
    // pass, since the focus is then already the target.
    if (GetFocus() != to) SetFocus(to);
}

// Reached when the dialog has no procedure or its procedure returned 0. Each use of state checks
// for null first.
LRESULT DefaultHandling(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam,
                        const std::shared_ptr<DialogState>& state) {
    switch (message) {
        case WM_CLOSE:
            // lParam is null when the dialog has no IDCANCEL control.
            SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
            return 0;
        case DM_GETDEFID:
            return DefaultId(dialog);
        case WM_ACTIVATE:
            if (LOWORD(wParam) != WA_INACTIVE) RestoreFocus(dialog, state.get());
            else if (state && IsChild(dialog, GetFocus())) state->lastFocus = GetFocus();
            return 0;
        case WM_SETFOCUS:
            RestoreFocus(dialog, state.get());
            return 0;
        case WM_ERASEBKGND:
            return EraseBackground(dialog, reinterpret_cast<HDC>(wParam));
        case WM_DESTROY:
            // The parent gets WM_DESTROY before its children are destroyed, so their texts and
            // checks can still be read. Message boxes are skipped because MessageBoxA records them
            // itself.
            if (state && !state->messageBox) RecordDialog(dialog, *state);
            return 0;
        case WM_SETFONT:
            // Only the handle is kept; the font that is deleted is the separate ownFont.
            if (state) state->font = reinterpret_cast<HFONT>(wParam);
            return 0;
        case WM_GETFONT:
            return state ? reinterpret_cast<LRESULT>(state->font) : 0;
        case WM_NCDESTROY:
            // The last message a window gets: the dialog's own font is freed and its state
            // dropped, so FindDialogState finds nothing afterwards.
            if (state && state->ownFont) DeleteObject(state->ownFont);
            RemoveDialogState(dialog);
            return DefWindowProcA(dialog, message, wParam, lParam);
        default:
            return DefWindowProcA(dialog, message, wParam, lParam);
    }
}

// Every window of the dialog class gets the dialog handling through DefDlgProcA.
LRESULT CALLBACK DialogClassProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefDlgProcA(dialog, message, wParam, lParam);
}

}  // namespace

std::vector<WindowClass> SystemWindowClasses() {
    std::vector<WindowClass> classes;
    WindowClass dialog;
    dialog.name = kDialogClass;
    dialog.atom = 0x8002;  // the name says it: MAKEINTATOM(32770)
    dialog.style = CS_GLOBALCLASS | CS_DBLCLKS | CS_SAVEBITS;
    dialog.proc = DialogClassProc;
    dialog.windowExtra = 16;  // DWL_MSGRESULT and DWL_USER
    classes.push_back(dialog);
    AddControlClasses(classes);
    return classes;
}

}  // namespace vyx::user32

namespace user32 = vyx::user32;

LRESULT WINAPI DefDlgProcA(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) try {
    std::shared_ptr<user32::DialogState> state = user32::FindDialogState(dialog);
    if (state && state->proc) {
        // Cleared so that a procedure which returns TRUE without setting a result answers 0 rather
        // than an earlier message's result.
        SetWindowLongA(dialog, DWL_MSGRESULT, 0);
        INT_PTR handled = state->proc(dialog, message, wParam, lParam);
        if (handled) {
            if (user32::AnswersDirectly(message)) return handled;
            // The procedure may have destroyed the window, and then its extra bytes can no longer
            // be read.
            return IsWindow(dialog) ? GetWindowLongA(dialog, DWL_MSGRESULT) : 0;
        }
    }
    return user32::DefaultHandling(dialog, message, wParam, lParam, state);
} catch (...) {
    return vyx::kernel32::Failed(LRESULT(0));
}

// Only marks the dialog as ended; RunModalDialog sees the flag, leaves its loop and destroys the
// window.
BOOL WINAPI EndDialog(HWND dialog, INT_PTR result) try {
    std::shared_ptr<user32::DialogState> state = user32::FindDialogState(dialog);
    if (!state) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    state->ended = true;
    state->result = result;
    // The modal loop may be waiting inside WaitMessage, where a sent message
    // (a click from another process) ends the dialog: wake it.
    if (state->modal) PostMessageA(dialog, WM_NULL, 0, 0);
    return TRUE;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

BOOL WINAPI MapDialogRect(HWND dialog, LPRECT rect) try {
    std::shared_ptr<user32::DialogState> state = user32::FindDialogState(dialog);
    if (!state || !rect) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // Horizontal dialog units are quarters of baseX and vertical ones are eighths of baseY: with
    // baseX 8, left 10 becomes MulDiv(10, 8, 4) = 20, and with baseY 16, top 8 becomes 16.
    rect->left = MulDiv(rect->left, state->baseX, 4);
    rect->right = MulDiv(rect->right, state->baseX, 4);
    rect->top = MulDiv(rect->top, state->baseY, 8);
    rect->bottom = MulDiv(rect->bottom, state->baseY, 8);
    return TRUE;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

LONG WINAPI GetDialogBaseUnits(void) try {
    int x = 0, y = 0;
    user32::BaseUnitsForFont(0, "", x, y);
    // The width goes in the low word and the height in the high word.
    return MAKELONG(x, y);
} catch (...) {
    return vyx::kernel32::Failed(LONG(0));
}
