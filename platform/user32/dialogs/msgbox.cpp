// Message boxes: a dialog of class "#32770" with an icon, the text and the
// buttons of its type, run modally and recorded when answered.
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "dialog_internal.h"
#include "kernel32/entry_guard.h"
#include "kernel32/self_ids.h"
#include "user32/resources/system_icons.h"
#include "machine/machine.h"
#include "user32/harness/ui_record.h"
#include "user32/windows/desktop_metrics.h"
#include "win32.h"

namespace vyx::user32 {
namespace {

constexpr WORD kTextId = 0xFFFF, kIconId = 20;

struct BoxInfo {
    UINT type = 0;
    std::vector<int> buttons;
};

std::vector<int> ButtonsOf(UINT type) {
    switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL: return {IDOK, IDCANCEL};
        case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
        case MB_YESNO: return {IDYES, IDNO};
        default: return {IDOK};
    }
}

// The desktop's message font: its face, and its height as points at the
// machine's resolution (the dialog makes it back at that resolution).
void UseMessageFont(DialogTemplate& t) {
    LOGFONTA font = CurrentDesktopMetrics().nonClient.lfMessageFont;
    int height = font.lfHeight < 0 ? -font.lfHeight : font.lfHeight;
    int points = MulDiv(height, 72, machine::Current().Desc().dpi);
    t.pointSize = static_cast<WORD>(points > 0 ? points : 8);
    t.face = font.lfFaceName;
}

// The layout, in dialog units: icon, text to its right, buttons centred below.
DialogTemplate BoxTemplate(const std::string& caption, const std::string& text, UINT type,
                           const std::vector<int>& buttons, int defaultButton) {
    DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER |
              ((type & MB_SYSTEMMODAL) ? DS_SYSMODAL : 0);
    t.exStyle = (type & (MB_TOPMOST | MB_SYSTEMMODAL)) ? WS_EX_TOPMOST : 0;
    t.caption = caption;
    UseMessageFont(t);
    std::vector<size_t> lineLengths = {0};
    for (char c : text) {
        if (c == '\n') lineLengths.push_back(0);
        else ++lineLengths.back();
    }
    size_t longest = *std::max_element(lineLengths.begin(), lineLengths.end());
    bool icon = (type & MB_ICONMASK) != 0;
    short textX = icon ? 41 : 7;
    short textCx = static_cast<short>(std::clamp<size_t>(longest * 4, 40, 300));
    // A line wider than the box wraps in the text control: room for its
    // rows, and one more for what the word breaks leave unused.
    size_t rows = 0;
    for (size_t length : lineLengths) {
        size_t width = length * 4;
        rows += width <= size_t(textCx) ? 1 : (width + textCx - 1) / textCx + 1;
    }
    short textCy = static_cast<short>(8 * rows);
    if (icon) t.items.push_back({WS_VISIBLE | SS_ICON, 0, 7, 7, 21, 20, kIconId, "Static", "", {}});
    constexpr DWORD kTextStyle = WS_VISIBLE | SS_LEFT | SS_NOPREFIX;  // an & is the caller's
    t.items.push_back({kTextStyle, 0, textX, 7, textCx, textCy, kTextId, "Static", text, {}});
    short rowY = static_cast<short>(std::max<int>(7 + textCy, icon ? 27 : 0) + 7);
    short rowCx = static_cast<short>(buttons.size() * 54 - 4);
    t.cx = static_cast<short>(std::max<int>(textX + textCx + 7, rowCx + 14));
    t.cy = static_cast<short>(rowY + 14 + 7);
    short x = static_cast<short>((t.cx - rowCx) / 2);
    for (int id : buttons) {
        DWORD style = WS_VISIBLE | WS_TABSTOP | (id == defaultButton ? BS_DEFPUSHBUTTON : 0);
        t.items.push_back({style, 0, x, rowY, 50, 14, static_cast<WORD>(id), "Button",
                           ui::ButtonName(id), {}});
        x = static_cast<short>(x + 54);
    }
    return t;
}

// A box closes with one of its buttons. Closing it otherwise (Escape, the
// close box) means Cancel where there is one, OK for a lone OK, and nothing
// for Yes/No.
INT_PTR CALLBACK BoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongA(box, DWL_USER, lParam);
        auto* info = reinterpret_cast<const BoxInfo*>(lParam);
        if (info->type & MB_SETFOREGROUND) SetForegroundWindow(box);
        if (HICON icon = MessageBoxIcon(info->type))
            SendDlgItemMessageA(box, kIconId, STM_SETICON, WPARAM(icon), 0);
        return TRUE;
    }
    if (message != WM_COMMAND) return FALSE;
    auto* info = reinterpret_cast<const BoxInfo*>(GetWindowLongA(box, DWL_USER));
    int id = LOWORD(wParam);
    const std::vector<int>& b = info->buttons;
    if (std::find(b.begin(), b.end(), id) != b.end()) {
        EndDialog(box, id);
    } else if (id == IDCANCEL && b.size() == 1 && b[0] == IDOK) {
        EndDialog(box, IDOK);
    }
    return TRUE;
}

}  // namespace
}  // namespace vyx::user32

namespace user32 = vyx::user32;

int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) try {
    if (owner && !IsWindow(owner)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    user32::BoxInfo info{type, user32::ButtonsOf(type)};
    size_t defaultIndex = (type & MB_DEFMASK) >> 8;
    int defaultButton = info.buttons[defaultIndex < info.buttons.size() ? defaultIndex : 0];
    std::string shownCaption = caption ? caption : "Error";
    std::string shownText = text ? text : "";
    user32::DialogTemplate t =
        user32::BoxTemplate(shownCaption, shownText, type, info.buttons, defaultButton);
    HWND box = user32::CreateDialogFrom(nullptr, t, 0, owner, user32::BoxProc,
                                        reinterpret_cast<LPARAM>(&info), true);
    if (!box) return 0;
    user32::ui::Modal modal;
    modal.window = box;
    modal.messageBox = true;
    modal.caption = shownCaption;
    modal.text = shownText;
    modal.buttons = info.buttons;
    modal.defaultButton = defaultButton;
    std::shared_ptr<user32::DialogState> state = user32::FindDialogState(box);
    int result = static_cast<int>(user32::RunModalDialog(box, owner, modal));

    user32::ui::Shown shown;
    shown.kind = "messagebox";
    shown.pid = vyx::kernel32::SelfProcessId();
    shown.caption = shownCaption;
    shown.text = shownText;
    shown.style = type;
    shown.owner = static_cast<DWORD>(reinterpret_cast<UINT_PTR>(owner));
    for (int id : info.buttons) shown.buttons.push_back(user32::ui::ButtonName(id));
    shown.result = result;
    shown.by = state->answeredBy.empty() ? "program" : state->answeredBy;
    user32::ui::Record(shown);
    return result;
} catch (...) {
    return vyx::kernel32::Failed(0);
}
