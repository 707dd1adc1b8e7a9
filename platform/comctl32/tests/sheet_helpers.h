// Pages for the property-sheet tests: templates in memory and a page
// procedure that records what each page hears.
#pragma once

#include <string>
#include <vector>

#include "win32.h"

namespace sheet_test {

// A page template in memory: the platform's layout, with the caption in
// UTF-16, and an edit control when `edit` is not 0.
class PageTemplate {
public:
    PageTemplate(const char* caption, short cx, short cy, WORD edit = 0) {
        words_.resize(sizeof(DLGTEMPLATE) / 2);
        auto* t = reinterpret_cast<DLGTEMPLATE*>(words_.data());
        t->style = WS_CHILD | WS_DISABLED | WS_CAPTION;  // as page templates are written
        t->cx = cx;
        t->cy = cy;
        words_.push_back(0);  // no menu
        words_.push_back(0);  // default class
        for (const char* c = caption; *c; ++c) words_.push_back(static_cast<WORD>(*c));
        words_.push_back(0);
        if (!edit) return;
        reinterpret_cast<DLGTEMPLATE*>(words_.data())->cdit = 1;
        if (words_.size() % 2) words_.push_back(0);  // items start on 4 bytes
        size_t at = words_.size();
        words_.resize(at + sizeof(DLGITEMTEMPLATE) / 2);
        auto* item = reinterpret_cast<DLGITEMTEMPLATE*>(words_.data() + at);
        item->style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER;
        item->x = item->y = 4;
        item->cx = 80;
        item->cy = 12;
        item->id = edit;
        for (WORD w : {0xFFFF, 0x0081, 0, 0}) words_.push_back(w);  // Edit, no text, no data
    }
    LPCDLGTEMPLATEA Get() const { return reinterpret_cast<LPCDLGTEMPLATEA>(words_.data()); }

private:
    std::vector<WORD> words_;
};

// One thing a page heard: its number (the description's lParam) and what.
struct Heard {
    int page;
    std::string what;  // "create", "release", "init", "setactive", "apply:1" ...
    bool operator==(const Heard&) const = default;
};

inline std::vector<Heard> g_heard;
// Answers pages give: page number and notification code -> DWL_MSGRESULT.
struct Answer {
    int page;
    UINT code;
    LONG_PTR result;
};
inline std::vector<Answer> g_answers;

inline std::string NotificationName(UINT code, LPARAM lParam) {
    switch (code) {
        case PSN_SETACTIVE: return "setactive";
        case PSN_KILLACTIVE: return "killactive";
        case PSN_APPLY: return "apply:" + std::to_string(lParam);
        case PSN_RESET: return "reset";
        case PSN_HELP: return "help";
        case PSN_QUERYCANCEL: return "querycancel";
        default: return "notify " + std::to_string(code);
    }
}

inline INT_PTR CALLBACK PageProc(HWND page, UINT message, WPARAM, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* d = reinterpret_cast<PROPSHEETPAGEA*>(lParam);
        SetWindowLongA(page, DWL_USER, d->lParam);
        g_heard.push_back({static_cast<int>(d->lParam), "init"});
        return TRUE;
    }
    int number = static_cast<int>(GetWindowLongA(page, DWL_USER));
    if (message == WM_HELP) {
        auto* help = reinterpret_cast<HELPINFO*>(lParam);
        g_heard.push_back({number, "help:" + std::to_string(help->iCtrlId)});
        return TRUE;
    }
    if (message != WM_NOTIFY) return FALSE;
    auto* n = reinterpret_cast<PSHNOTIFY*>(lParam);
    g_heard.push_back({number, NotificationName(n->hdr.code, n->lParam)});
    for (size_t i = 0; i < g_answers.size(); ++i) {
        if (g_answers[i].page != number || g_answers[i].code != n->hdr.code) continue;
        SetWindowLongA(page, DWL_MSGRESULT, g_answers[i].result);
        g_answers.erase(g_answers.begin() + static_cast<long>(i));  // answers once
        return TRUE;
    }
    return FALSE;
}

inline UINT CALLBACK PageCallback(HWND, UINT message, PROPSHEETPAGEA* page) {
    g_heard.push_back({static_cast<int>(page->lParam),
                       message == PSPCB_CREATE ? "create" : "release"});
    return 1;
}

inline PROPSHEETPAGEA Description(const PageTemplate& t, int number, const char* title) {
    PROPSHEETPAGEA d{};
    d.dwSize = sizeof d;
    d.dwFlags = PSP_DLGINDIRECT | PSP_USECALLBACK | (title ? PSP_USETITLE : 0);
    d.pResource = t.Get();
    d.pszTitle = title;
    d.pfnDlgProc = PageProc;
    d.pfnCallback = PageCallback;
    d.lParam = number;
    return d;
}

inline int Count(int page, const std::string& what) {
    int n = 0;
    for (const Heard& h : g_heard) n += h.page == page && h.what == what;
    return n;
}

}  // namespace sheet_test
