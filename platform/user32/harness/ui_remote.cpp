/*
 * Finds dialogs and controls of any process by window class and text, and clicks them. A click is
 * a posted WM_LBUTTONDOWN/WM_LBUTTONUP pair in the target's client coordinates. The cursor does
 * not move, and the call does not wait for the target to handle the messages. ChooseMonitor and
 * SwitchTab work out where to click, and PostClickAt does the posting.
 */
#include "ui_remote.h"

namespace vyx::user32::ui {
namespace {

std::string ClassOf(HWND window) {
    // Class names longer than 63 characters are cut, so comparisons against them fail.
    char name[64] = "";
    GetClassNameA(window, name, sizeof name);
    return name;
}

void PostClickAt(HWND window, int x, int y) {
    PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    PostMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

// The first window below `parent` (children first, then their children) of
// class `cls` with the text `text`.
HWND FindDescendant(HWND parent, const std::string& cls, const std::string& text) {
    // The search is depth first: each child is checked, then everything below it, before its next
    // sibling. Window text past 63 characters is cut before the comparison.
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        char caption[64] = "";
        GetWindowTextA(c, caption, sizeof caption);
        if (ClassOf(c) == cls && text == caption) return c;
        if (HWND below = FindDescendant(c, cls, text)) return below;
    }
    return nullptr;
}

}  // namespace

HWND FindDialog(const std::string& title) {
    // The callback receives this state through LPARAM. Returning FALSE stops EnumWindows at the
    // first match. #32770 is the system dialog class.
    struct Search {
        const std::string& title;
        HWND found = nullptr;
    } search{title};
    EnumWindows(
        [](HWND w, LPARAM data) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(data);
            char caption[256] = "";
            GetWindowTextA(w, caption, sizeof caption);
            if (ClassOf(w) != "#32770" || !IsWindowVisible(w) ||
                std::string(caption).find(s.title) == std::string::npos)
                return TRUE;
            s.found = w;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void PostClick(HWND control) {
    RECT r{};
    GetClientRect(control, &r);
    // Clicks the centre of the client area; for example, a 75×23 button is clicked at (37, 11).
    PostClickAt(control, r.right / 2, r.bottom / 2);
}

bool ChooseMonitor(HWND page, int number) {
    for (HWND area = GetWindow(page, GW_CHILD); area; area = GetWindow(area, GW_HWNDNEXT)) {
        if (ClassOf(area) != "Static") continue;
        if (HWND icon = FindDescendant(area, "Monitor32", std::to_string(number))) {
            PostClick(icon);
            return true;
        }
    }
    return false;
}

bool SwitchTab(HWND sheet, int index) {
    HWND tab = PropSheet_GetTabControl(sheet);
    RECT r{};
    // TCM_GETITEMRECT returns zero for an index that has no tab.
    if (!tab || !SendMessageA(tab, TCM_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&r)))
        return false;
    PostClickAt(tab, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    return true;
}

int ShownTab(HWND sheet) {
    HWND tab = PropSheet_GetTabControl(sheet);
    // TabCtrl_GetCurSel also returns -1 when no tab is selected.
    return tab ? TabCtrl_GetCurSel(tab) : -1;
}

}  // namespace vyx::user32::ui
