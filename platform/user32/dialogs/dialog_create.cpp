// Creating dialogs from templates, modal and modeless.
#include <limits>
#include <map>
#include <mutex>

#include "dialog_internal.h"
#include "kernel32/entry_guard.h"
#include "machine/locked_table.h"
#include "machine/machine.h"
#include "user32/resources/resources_internal.h"
#include "win32.h"

namespace vyx::user32 {
namespace {

using StateTable = machine::LockedTable<std::map<HWND, std::shared_ptr<DialogState>>>;

StateTable& States() {
    // The table is allocated once and never freed, so it stays usable while other static objects
    // are destroyed.
    static StateTable* table = new StateTable;
    return *table;
}

// MulDiv rounds to the nearest value: 14 vertical units at baseY 13 give 14 * 13 / 8 = 22.75, so
// 23 pixels.
int ToPixels(int units, int base, int divisor) { return MulDiv(units, base, divisor); }

// Where the dialog goes: centred on the primary work area when the template
// asks, else at its position within the owner's client area (a child dialog:
// within its parent).
POINT DialogOrigin(const DialogTemplate& t, HWND owner, int width, int height, int bx, int by) {
    // Template x and y are in dialog units: quarters of baseX across and eighths of baseY down.
    // For a child dialog they are already relative to its parent and are returned unchanged.
    POINT at{ToPixels(t.x, bx, 4), ToPixels(t.y, by, 8)};
    if (t.style & WS_CHILD) return at;
    if (t.style & DS_CENTER) {
        const machine::Monitor* m = machine::Current().Desc().PrimaryMonitor();
        // Without a known primary monitor a 1024 by 768 area is assumed; a 300-pixel-wide dialog
        // then sits at x = (1024 - 300) / 2 = 362.
        RECT work = m ? m->work : RECT{0, 0, 1024, 768};
        return {work.left + (work.right - work.left - width) / 2,
                work.top + (work.bottom - work.top - height) / 2};
    }
    // Without an owner the position is taken as screen coordinates.
    if (owner) ClientToScreen(owner, &at);
    return at;
}

bool CreateControls(HWND dialog, HINSTANCE instance, const DialogTemplate& t, int bx, int by,
                    HFONT font) {
    for (const DialogItem& item : t.items) {
        // An integer text identifier is passed as MAKEINTRESOURCEA, the form a static control
        // reads as a picture's resource identifier.
        LPCSTR text = item.textId ? MAKEINTRESOURCEA(*item.textId) : item.text.c_str();
        // Edit boxes get the sunken 3-D edge of 9x dialogs in place of a flat border.
        DWORD style = item.style | WS_CHILD, exStyle = item.exStyle;
        if (lstrcmpiA(item.className.c_str(), "Edit") == 0 && (style & WS_BORDER)) {
            style &= ~WS_BORDER;
            exStyle |= WS_EX_CLIENTEDGE;
        }
        // The item's identifier travels in the menu parameter, which is how child windows take
        // their identifiers.
        HWND control = CreateWindowExA(
            exStyle, item.className.c_str(), text, style,
            ToPixels(item.x, bx, 4), ToPixels(item.y, by, 8), ToPixels(item.cx, bx, 4),
            ToPixels(item.cy, by, 8), dialog,
            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(item.id)), instance, nullptr);
        // Stops at the first failure; controls already made are left for the caller to destroy
        // along with the dialog.
        if (!control) return false;
        // FALSE asks for no redraw, because the dialog is still hidden.
        if (font) SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    return true;
}

bool ReadTemplate(HINSTANCE instance, LPCSTR name, DialogTemplate& t, int& id) {
    std::optional<WORD> wanted = ResourceId(name);
    FoundResource found;
    // Resource type 5 is RT_DIALOG; a name that yields no identifier fails with
    // ERROR_RESOURCE_NAME_NOT_FOUND before any search.
    DWORD error = wanted ? FindModuleResource(instance, 5, *wanted, found)
                         : ERROR_RESOURCE_NAME_NOT_FOUND;
    if (!error && !ParseDialogTemplate(found.data, found.size, t)) error = ERROR_INVALID_DATA;
    if (error) {
        SetLastError(error);
        return false;
    }
    id = *wanted;
    return true;
}

bool ReadIndirect(LPCDLGTEMPLATEA data, DialogTemplate& t) {
    // A template in memory has no size of its own; it ends where its items do.
    if (data && ParseDialogTemplate(reinterpret_cast<const BYTE*>(data),
                                    std::numeric_limits<size_t>::max() / 2, t))
        return true;
    // Null data and unparsable data both report ERROR_INVALID_PARAMETER.
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
}

INT_PTR RunBox(HINSTANCE instance, const DialogTemplate& t, int id, HWND owner, DLGPROC proc,
               LPARAM param) {
    // A bad owner fails with 0 rather than -1, before anything is created.
    if (owner && !IsWindow(owner)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    HWND dialog = CreateDialogFrom(instance, t, id, owner, proc, param, false);
    if (!dialog) return -1;
    ui::Modal modal;
    modal.window = dialog;
    char caption[256] = "";
    // At most 255 characters of the caption are kept for the driver.
    GetWindowTextA(dialog, caption, sizeof caption);
    modal.caption = caption;
    LRESULT def = SendMessageA(dialog, DM_GETDEFID, 0, 0);
    // DM_GETDEFID marks a real default with DC_HASDEFID in its high word, otherwise IDOK is taken;
    // a reply of DC_HASDEFID with 2 in the low word makes button 2 the default.
    modal.defaultButton = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
    return RunModalDialog(dialog, owner, modal);
}

}  // namespace

// Each of these three functions locks the table's mutex; the returned shared pointer keeps a state
// alive for its holder even after RemoveDialogState drops the entry.
std::shared_ptr<DialogState> FindDialogState(HWND dialog) {
    StateTable& t = States();
    std::lock_guard<std::mutex> guard(t.mutex);
    auto it = t.entries.find(dialog);
    return it == t.entries.end() ? nullptr : it->second;
}

void AddDialogState(HWND dialog, std::shared_ptr<DialogState> state) {
    StateTable& t = States();
    std::lock_guard<std::mutex> guard(t.mutex);
    t.entries[dialog] = std::move(state);
}

void RemoveDialogState(HWND dialog) {
    StateTable& t = States();
    std::lock_guard<std::mutex> guard(t.mutex);
    t.entries.erase(dialog);
}

// Dialog base units as the platform computes them from a font: the average
// width of the 52 letters, rounded, and the character cell's height. No font
// given means the system font.
void BaseUnitsForFont(WORD pointSize, const std::string& face, int& baseX, int& baseY) {
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT font = pointSize ? DialogFont(pointSize, face) : nullptr;
    HGDIOBJ old = SelectObject(dc, font ? font : GetStockObject(SYSTEM_FONT));
    TEXTMETRICA tm{};
    SIZE letters{};
    GetTextMetricsA(dc, &tm);
    GetTextExtentPoint32A(dc, kLetters, 52, &letters);
    // The original object goes back into the DC before the DC and the temporary font are deleted.
    SelectObject(dc, old);
    DeleteDC(dc);
    if (font) DeleteObject(font);
    // This is the rounded average width of the 52 letters: an extent of 338 gives 338 / 26 = 13,
    // then (13 + 1) / 2 = 7, which is 338 / 52 = 6.5 rounded up.
    baseX = (letters.cx / 26 + 1) / 2;
    baseY = tm.tmHeight;
}

HFONT DialogFont(WORD pointSize, const std::string& face) {
    LOGFONTA lf{};
    // A negative height asks for the character height rather than the cell height; 8 points at 96
    // dpi give -MulDiv(8, 96, 72) = -11.
    lf.lfHeight = -MulDiv(pointSize, machine::Current().Desc().dpi, 72);
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    // At most LF_FACESIZE - 1 characters are copied; the zeroed structure supplies the terminator.
    face.copy(lf.lfFaceName, LF_FACESIZE - 1);
    return CreateFontIndirectA(&lf);
}

HWND CreateDialogFrom(HINSTANCE instance, const DialogTemplate& t, int templateId, HWND owner,
                      DLGPROC proc, LPARAM param, bool messageBox) {
    auto state = std::make_shared<DialogState>();
    state->proc = proc;
    state->param = param;
    state->templateId = templateId;
    state->messageBox = messageBox;
    // Base units come first because they size the frame and place the controls.
    BaseUnitsForFont(t.pointSize, t.face, state->baseX, state->baseY);
    if (t.pointSize) state->font = state->ownFont = DialogFont(t.pointSize, t.face);
    // The template gives the client area; the frame comes around it.
    DWORD exStyle = t.exStyle | ((t.style & DS_SYSMODAL) ? WS_EX_TOPMOST : 0) |
                    ((t.style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0);
    RECT frame{0, 0, ToPixels(t.cx, state->baseX, 4), ToPixels(t.cy, state->baseY, 8)};
    // Grows the client rectangle by the frame that the style and extended style add, so width and
    // height cover the whole window.
    AdjustWindowRectEx(&frame, t.style, FALSE, exStyle);
    int width = frame.right - frame.left, height = frame.bottom - frame.top;
    POINT at = DialogOrigin(t, owner, width, height, state->baseX, state->baseY);
    // The window is created hidden so the controls and WM_INITDIALOG happen unseen; WS_VISIBLE is
    // honoured afterwards.
    HWND dialog = CreateWindowExA(exStyle, kDialogClass, t.caption.c_str(), t.style & ~WS_VISIBLE,
                                  at.x, at.y, width, height, owner, nullptr, instance, nullptr);
    if (!dialog) {
        // No table entry holds the state yet, so the template font is deleted here.
        if (state->ownFont) DeleteObject(state->ownFont);
        return nullptr;
    }
    // The state is registered before the controls are made and WM_INITDIALOG is sent, so lookups
    // from then on find it.
    AddDialogState(dialog, state);
    if (!CreateControls(dialog, instance, t, state->baseX, state->baseY, state->font)) {
        DestroyWindow(dialog);
        return nullptr;
    }
    HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
    // wParam carries the first tab stop; a nonzero reply asks for the focus to go to it.
    if (SendMessageA(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param) && first)
        SetFocus(first);
    if (!IsWindow(dialog)) return nullptr;  // the procedure destroyed it
    // The dialog is not shown when its state is already marked ended.
    if ((t.style & WS_VISIBLE) && !state->ended) ShowWindow(dialog, SW_SHOWNORMAL);
    if (t.style & DS_SETFOREGROUND) SetForegroundWindow(dialog);
    return dialog;
}

}  // namespace vyx::user32

namespace user32 = vyx::user32;

INT_PTR WINAPI DialogBoxParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc,
                               LPARAM initParam) try {
    user32::DialogTemplate t;
    int id = 0;
    // Template failures return -1 with the last error set by ReadTemplate; an escaping exception
    // also becomes -1 through Failed.
    if (!user32::ReadTemplate(instance, templateName, t, id)) return -1;
    return user32::RunBox(instance, t, id, owner, proc, initParam);
} catch (...) {
    return vyx::kernel32::Failed(INT_PTR(-1));
}

INT_PTR WINAPI DialogBoxIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA dialogTemplate,
                                       HWND owner, DLGPROC proc, LPARAM initParam) try {
    user32::DialogTemplate t;
    if (!user32::ReadIndirect(dialogTemplate, t)) return -1;
    // An in-memory template has no resource identifier, so 0 is recorded.
    return user32::RunBox(instance, t, 0, owner, proc, initParam);
} catch (...) {
    return vyx::kernel32::Failed(INT_PTR(-1));
}

HWND WINAPI CreateDialogParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc,
                               LPARAM initParam) try {
    user32::DialogTemplate t;
    int id = 0;
    if (!user32::ReadTemplate(instance, templateName, t, id)) return nullptr;
    return user32::CreateDialogFrom(instance, t, id, owner, proc, initParam, false);
} catch (...) {
    return vyx::kernel32::Failed(HWND(nullptr));
}

HWND WINAPI CreateDialogIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA dialogTemplate,
                                       HWND owner, DLGPROC proc, LPARAM initParam) try {
    user32::DialogTemplate t;
    if (!user32::ReadIndirect(dialogTemplate, t)) return nullptr;
    return user32::CreateDialogFrom(instance, t, 0, owner, proc, initParam, false);
} catch (...) {
    return vyx::kernel32::Failed(HWND(nullptr));
}
