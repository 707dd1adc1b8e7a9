// The property sheet's dialog procedure: page changes through the tab
// control and PSM_SETCURSEL, and the OK, Cancel, Apply and Help buttons.
// Pages answer notifications in DWL_MSGRESULT, which SendMessageA returns.
#include "comctl32/propsheet/sheet.h"
#include "comctl32/tab/tab.h"

#include <map>
#include <mutex>

namespace vyx::comctl32 {
namespace {

// Sheets by dialog window; pending carries a new sheet from AdoptSheet into SheetProc's
// WM_INITDIALOG, as the dialog is made with no parameter of its own.
struct SheetTable {
    std::mutex mutex;
    std::map<HWND, std::shared_ptr<Sheet>> sheets;
    std::shared_ptr<Sheet> pending;  // the sheet whose window is being made
};

// Created once and never deleted, like the page table.
SheetTable& Sheets() {
    static SheetTable* table = new SheetTable;
    return *table;
}

std::shared_ptr<Sheet> SheetOf(HWND window) {
    SheetTable& t = Sheets();
    std::lock_guard<std::mutex> guard(t.mutex);
    auto it = t.sheets.find(window);
    return it == t.sheets.end() ? nullptr : it->second;
}

// Sent straight to the page window with idFrom 0; a page without a window answers 0, which Apply
// counts as PSNRET_NOERROR and the others as no objection.
LRESULT Notify(Sheet& s, const Page& page, UINT code, LPARAM lParam = 0) {
    if (!page.window) return 0;
    PSHNOTIFY n{{s.window, 0, code}, lParam};
    return SendMessageA(page.window, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&n));
}

// Null while no page is current (current is -1) or the index is out of range.
Page* Current(Sheet& s) {
    return s.current >= 0 && s.current < static_cast<int>(s.pages.size())
               ? s.pages[s.current].get()
               : nullptr;
}

// A linear search by handle; -1 when the sheet does not hold it, which Select and RemovePage then
// refuse.
int IndexOf(const Sheet& s, HPROPSHEETPAGE handle) {
    for (size_t i = 0; i < s.pages.size(); ++i)
        if (HandleOf(*s.pages[i]) == handle) return static_cast<int>(i);
    return -1;
}

// Asks the current page whether it may be left.
bool LeaveCurrent(Sheet& s) {
    // A nonzero answer to PSN_KILLACTIVE keeps the current page.
    Page* old = Current(s);
    return !old || !Notify(s, *old, PSN_KILLACTIVE);
}

// The page window is made on first show and sized to pageArea; current is set before
// PSN_SETACTIVE, the new page shown before the old is hidden, and the tab's selection follows
// last.
bool Show(Sheet& s, int index) {
    Page& page = *s.pages[index];
    if (page.released) return false;
    if (!page.window) {
        if (!CreatePageWindow(page, s.window)) return false;
        const RECT& a = s.pageArea;
        MoveWindow(page.window, a.left, a.top, a.right - a.left, a.bottom - a.top, FALSE);
    }
    Page* old = Current(s);
    s.current = index;
    Notify(s, page, PSN_SETACTIVE);
    ShowWindow(page.window, SW_SHOW);
    if (old && old != &page && old->window) ShowWindow(old->window, SW_HIDE);
    SendMessageA(s.tab, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
    return true;
}

// Choosing the page already current succeeds without any notification.
bool Select(Sheet& s, int index) {
    if (index < 0 || index >= static_cast<int>(s.pages.size())) return false;
    if (index == s.current) return true;
    return LeaveCurrent(s) && Show(s, index);
}

// Pages are asked in order with closing as lParam; the first page not answering PSNRET_NOERROR is
// brought forward and later pages are not asked. Only full success clears the changed set,
// disables Apply and marks the sheet applied.
bool Apply(Sheet& s, bool closing) {
    if (!LeaveCurrent(s)) return false;
    for (size_t i = 0; i < s.pages.size(); ++i) {
        if (Notify(s, *s.pages[i], PSN_APPLY, closing) == PSNRET_NOERROR) continue;
        if (static_cast<int>(i) != s.current) Show(s, static_cast<int>(i));
        return false;
    }
    s.changed.clear();
    EnableWindow(GetDlgItem(s.window, ID_APPLY_NOW), FALSE);
    s.applied = true;
    return true;
}

// A modeless sheet is only marked done and its window stays; a modal one returns 1 once any apply
// succeeded, else 0.
void End(Sheet& s) {
    s.done = true;
    if (!s.modeless) EndDialog(s.window, s.applied ? 1 : 0);
}

// A nonzero PSN_QUERYCANCEL keeps the sheet open; otherwise every page with a window gets
// PSN_RESET before the end.
void Cancel(Sheet& s) {
    Page* current = Current(s);
    if (current && Notify(s, *current, PSN_QUERYCANCEL)) return;
    for (const auto& page : s.pages) Notify(s, *page, PSN_RESET);
    End(s);
}

void Command(Sheet& s, int id) {
    switch (id) {
        case IDOK:
            if (Apply(s, true)) End(s);
            break;
        case IDCANCEL:
            Cancel(s);
            break;
        case ID_APPLY_NOW:
            // Apply reached through PSM_PRESSBUTTON is ignored while the button is disabled, i.e.
            // while no page has reported changes.
            if (IsWindowEnabled(GetDlgItem(s.window, ID_APPLY_NOW))) Apply(s, false);
            break;
        case IDHELP:
            if (Page* current = Current(s)) Notify(s, *current, PSN_HELP);
            break;
    }
}

// Page windows with pending changes, as a set, so repeated PSM_CHANGED from one page counts once;
// Apply is enabled while any remain.
void Changed(Sheet& s, HWND page, bool changed) {
    if (changed) s.changed.insert(page);
    else s.changed.erase(page);
    EnableWindow(GetDlgItem(s.window, ID_APPLY_NOW), !s.changed.empty());
}

// title must outlive the TCM_INSERTITEMA send, since the tab reads pszText during it; the new tab
// goes at the end, matching the page's index.
void AddPage(Sheet& s, const std::shared_ptr<Page>& page) {
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    std::string title = PageTitle(*page);
    item.pszText = title.data();
    HIMAGELIST hadIcons = s.icons;
    item.iImage = AddPageIcon(*page, s.icons);
    if (item.iImage >= 0) item.mask |= TCIF_IMAGE;
    // The image list is given to the tab only when the first icon creates it.
    if (s.icons && !hadIcons)
        SendMessageA(s.tab, TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(s.icons));
    s.pages.push_back(page);
    SendMessageA(s.tab, TCM_INSERTITEMA, s.pages.size() - 1, reinterpret_cast<LPARAM>(&item));
}

// The page leaving is not asked with PSN_KILLACTIVE.
bool RemovePage(Sheet& s, int index) {
    if (index < 0 || index >= static_cast<int>(s.pages.size())) return false;
    std::shared_ptr<Page> page = s.pages[index];
    s.changed.erase(page->window);
    if (index == s.current) {
        // The next page is shown, else the previous; e.g. 3 pages, current 1: Show(2) makes
        // current 2, and after the erase it drops to 1. A lone page leaves current at -1.
        int next = index + 1 < static_cast<int>(s.pages.size()) ? index + 1 : index - 1;
        if (next >= 0) Show(s, next);
    }
    s.pages.erase(s.pages.begin() + index);
    SendMessageA(s.tab, TCM_DELETEITEM, static_cast<WPARAM>(index), 0);
    if (s.current > index) --s.current;
    else if (s.current == index) s.current = -1;
    // Released last, after the sheet and tab no longer refer to it; this destroys its window.
    ReleasePage(page);
    return true;
}

void Initialise(HWND window, Sheet& s) {
    s.window = window;
    s.tab = GetDlgItem(window, ID_SHEET_TABS);
    std::vector<std::shared_ptr<Page>> pages;
    // The collected pages are taken out and added back one by one so each gets its tab and icon.
    pages.swap(s.pages);
    for (const auto& page : pages) AddPage(s, page);
    // If the start page cannot be shown, the first page that can is shown instead.
    if (!Show(s, s.startPage)) {
        for (int i = 0; i < static_cast<int>(s.pages.size()); ++i)
            if (Show(s, i)) break;
    }
    if (s.callback) s.callback(window, PSCB_INITIALIZED, 0);
}

LRESULT Handle(Sheet& s, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case PSM_SETCURSEL:
            // A page handle in lParam takes precedence over the index in wParam.
            return Select(s, lParam ? IndexOf(s, reinterpret_cast<HPROPSHEETPAGE>(lParam))
                                    : static_cast<int>(wParam));
        case PSM_ADDPAGE:
            if (std::shared_ptr<Page> page = FindPage(reinterpret_cast<HPROPSHEETPAGE>(lParam))) {
                AddPage(s, page);
                return TRUE;
            }
            return FALSE;
        case PSM_REMOVEPAGE:
            return RemovePage(s, lParam ? IndexOf(s, reinterpret_cast<HPROPSHEETPAGE>(lParam))
                                        : static_cast<int>(wParam));
        case PSM_CHANGED:
        case PSM_UNCHANGED:
            Changed(s, reinterpret_cast<HWND>(wParam), message == PSM_CHANGED);
            return TRUE;
        case PSM_APPLY:
            return Apply(s, false);
        case PSM_PRESSBUTTON: {
            // Indexed by the PSBTN_ value in wParam; back, next and finish have no button here,
            // and zero entries are ignored.
            static const int kButtons[] = {0, 0, 0, IDOK, ID_APPLY_NOW, IDCANCEL, IDHELP};
            if (wParam < std::size(kButtons) && kButtons[wParam]) Command(s, kButtons[wParam]);
            return TRUE;
        }
        case PSM_GETTABCONTROL:
            return reinterpret_cast<LRESULT>(s.tab);
        case PSM_GETCURRENTPAGEHWND: {
            Page* current = s.done ? nullptr : Current(s);
            return reinterpret_cast<LRESULT>(current ? current->window : nullptr);
        }
        case WM_COMMAND:
            Command(s, LOWORD(wParam));
            return 0;
        case WM_NOTIFY: {
            const NMHDR* n = reinterpret_cast<const NMHDR*>(lParam);
            if (n->hwndFrom != s.tab) return 0;
            // Answering TRUE to TCN_SELCHANGING keeps the tab on the page that refused to be left.
            if (n->code == TCN_SELCHANGING) return !LeaveCurrent(s);
            if (n->code == TCN_SELCHANGE)
                Show(s, static_cast<int>(SendMessageA(s.tab, TCM_GETCURSEL, 0, 0)));
            return 0;
        }
    }
    return 0;
}

// Messages the sheet answers; everything else goes to the dialog defaults.
bool IsSheetMessage(UINT message) {
    // PSM_ messages from PSM_SETCURSEL through PSM_GETCURRENTPAGEHWND are all treated as the
    // sheet's.
    return (message >= PSM_SETCURSEL && message <= PSM_GETCURRENTPAGEHWND) ||
           message == WM_COMMAND || message == WM_NOTIFY;
}

}  // namespace

// Must come just before the sheet's dialog is created, as the single pending slot is taken by the
// next WM_INITDIALOG.
void AdoptSheet(std::shared_ptr<Sheet> sheet) {
    SheetTable& t = Sheets();
    std::lock_guard<std::mutex> guard(t.mutex);
    t.pending = std::move(sheet);
}

INT_PTR CALLBACK SheetProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        std::shared_ptr<Sheet> s;
        {
            SheetTable& t = Sheets();
            std::lock_guard<std::mutex> guard(t.mutex);
            s = std::move(t.pending);
            t.sheets[window] = s;
        }
        Initialise(window, *s);
        return TRUE;
    }
    std::shared_ptr<Sheet> s = SheetOf(window);
    if (!s) return FALSE;
    // Every page is released, and the image list is taken from the tab before it is destroyed;
    // FALSE lets the dialog defaults go on.
    if (message == WM_DESTROY) {
        for (const auto& page : s->pages) ReleasePage(page);
        if (s->icons) {
            SendMessageA(s->tab, TCM_SETIMAGELIST, 0, 0);
            ImageList_Destroy(s->icons);
            s->icons = nullptr;
        }
        SheetTable& t = Sheets();
        std::lock_guard<std::mutex> guard(t.mutex);
        t.sheets.erase(window);
        return FALSE;
    }
    if (!IsSheetMessage(message)) return FALSE;
    // The answer goes back through DWL_MSGRESULT, which the dialog manager returns for
    // SendMessageA.
    SetWindowLongA(window, DWL_MSGRESULT, Handle(*s, message, wParam, lParam));
    return TRUE;
}

bool SheetKeys(HWND sheet, const MSG& msg) {
    // Only Ctrl+Tab is taken; GetKeyState is negative while a key is down.
    if (msg.message != WM_KEYDOWN || msg.wParam != VK_TAB || GetKeyState(VK_CONTROL) >= 0) return false;
    HWND tabs = GetDlgItem(sheet, ID_SHEET_TABS);
    int count = static_cast<int>(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0));
    if (count <= 0) return true;
    int now = static_cast<int>(SendMessageA(tabs, TCM_GETCURSEL, 0, 0));
    // With Shift a step of count-1 goes back one page modulo count; e.g. 3 tabs at 0 gives (0+2)%3
    // = 2.
    int step = GetKeyState(VK_SHIFT) < 0 ? count - 1 : 1;
    SendMessageA(sheet, PSM_SETCURSEL, static_cast<WPARAM>((now + step) % count), 0);
    return true;
}

}  // namespace vyx::comctl32
