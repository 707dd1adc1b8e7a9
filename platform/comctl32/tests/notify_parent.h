// A parent window for control tests: it writes down every WM_NOTIFY and
// WM_HSCROLL it hears as a short line, and answers with what a test asks.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "comctl32/classes.h"
#include "win32.h"

namespace control_test {

// Shared by every test that includes this header; Parent clears it on creation, and Heard drains
// it.
inline std::vector<std::string> g_heard;
// Called for every notification before it is written down; its answer is the
// parent's answer.
inline std::function<LRESULT(const NMHDR&)> g_answer;

// Turns a notification into the short line tests compare. For example a selection of row 0 reads
// "changing 0 new=3 old=0 changed=8".
inline std::string Describe(const NMHDR& h) {
    // The state part is left off when changed is 0, which gives the plain "insert N" line.
    auto item = [](const char* name, int row, UINT n, UINT o, UINT changed) {
        std::string s = std::string(name) + " " + std::to_string(row);
        if (changed) s += " new=" + std::to_string(n) + " old=" + std::to_string(o) + " changed=" + std::to_string(changed);
        return s;
    };
    // Both views of the header are taken up front; each case reads only the fields of its own
    // code.
    const auto& lv = reinterpret_cast<const NMLISTVIEW&>(h);
    const auto& tv = reinterpret_cast<const NMTREEVIEWA&>(h);
    // Tree items are named by their lParam rather than their handle, so the lines stay the same
    // from run to run.
    auto tvItem = [](const TVITEMA& i) { return std::to_string(static_cast<long>(i.lParam)); };
    switch (h.code) {
        case LVN_ITEMCHANGING: return item("changing", lv.iItem, lv.uNewState, lv.uOldState, lv.uChanged);
        case LVN_ITEMCHANGED: return item("changed", lv.iItem, lv.uNewState, lv.uOldState, lv.uChanged);
        case LVN_INSERTITEM: return item("insert", lv.iItem, 0, 0, 0);
        case LVN_DELETEITEM: return "delete " + std::to_string(lv.iItem) + " param=" + std::to_string(lv.lParam);
        case LVN_DELETEALLITEMS: return "deleteall";
        case LVN_COLUMNCLICK: return "column " + std::to_string(lv.iSubItem);
        case LVN_KEYDOWN: return "key " + std::to_string(reinterpret_cast<const NMLVKEYDOWN&>(h).wVKey);
        case TVN_SELCHANGINGA: return "selchanging " + std::to_string(tv.action) + " " + tvItem(tv.itemOld) + "->" + tvItem(tv.itemNew);
        case TVN_SELCHANGEDA: return "selchanged " + std::to_string(tv.action) + " " + tvItem(tv.itemOld) + "->" + tvItem(tv.itemNew);
        case TVN_DELETEITEMA: return "tvdelete " + tvItem(tv.itemOld);
        case TVN_ITEMEXPANDINGA: return "expanding " + std::to_string(tv.action) + " " + tvItem(tv.itemNew);
        case TVN_ITEMEXPANDEDA: return "expanded " + std::to_string(tv.action) + " " + tvItem(tv.itemNew);
        case TVN_KEYDOWN: return "tvkey " + std::to_string(reinterpret_cast<const NMTVKEYDOWN&>(h).wVKey);
        case NM_CLICK: return "click";
        case NM_DBLCLK: return "dblclick";
        case NM_SETFOCUS: return "setfocus";
        case NM_KILLFOCUS: return "killfocus";
        // Codes not listed are written as their number, so new notifications still show up.
        default: return "code " + std::to_string(static_cast<int>(h.code));
    }
}

inline LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Scroll messages record the scroll code and the position from the two halves of wParam.
    if (message == WM_HSCROLL || message == WM_VSCROLL) {
        g_heard.push_back("scroll " + std::to_string(LOWORD(wParam)) + " " + std::to_string(HIWORD(wParam)));
        return 0;
    }
    // Only commands from a control carry a window in lParam; menu and accelerator commands pass
    // through to DefWindowProcA.
    if (message == WM_COMMAND && lParam) {
        g_heard.push_back("command " + std::to_string(LOWORD(wParam)) + " " + std::to_string(HIWORD(wParam)));
        return 0;
    }
    if (message != WM_NOTIFY) return DefWindowProcA(window, message, wParam, lParam);
    const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
    g_heard.push_back(Describe(header));
    // Recorded before the answer, so a refused change still shows in Heard; with no g_answer the
    // parent answers 0.
    return g_answer ? g_answer(header) : 0;
}

// A parent window and one control of `className` in it (identifier 7).
struct Parent {
    HWND window = nullptr, control = nullptr;
    // Registers the control classes and the parent class on every construction, so a test needs no
    // setup of its own.
    explicit Parent(const char* className, DWORD style = 0, int width = 200, int height = 100) {
        vyx::comctl32::RegisterControlClasses();
        WNDCLASSA wc{};
        wc.lpfnWndProc = ParentProc;
        wc.lpszClassName = "VyxControlParent";
        RegisterClassA(&wc);
        window = CreateWindowExA(0, "VyxControlParent", "", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr,
                                 nullptr, nullptr);
        // The control identifier 7 goes in the HMENU argument, as for any child window.
        control = CreateWindowExA(0, className, "", WS_CHILD | WS_VISIBLE | style, 0, 0, width, height,
                                  window, reinterpret_cast<HMENU>(7), nullptr, nullptr);
        // Drops notifications sent while creating, so a test hears only what it causes.
        g_heard.clear();
        // An answer left by an earlier test would otherwise refuse this test's changes.
        g_answer = nullptr;
    }
    ~Parent() {
        // Cleared before DestroyWindow, so notifications sent during destruction do not reach an
        // answer that captured a test's locals, which are already gone by then.
        g_answer = nullptr;
        DestroyWindow(window);
    }
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return SendMessageA(control, message, wParam, lParam);
    }
    // Only a left-button down is followed by its up; any other message is sent alone.
    void Click(int x, int y, UINT down = WM_LBUTTONDOWN) const {
        Send(down, MK_LBUTTON, MAKELPARAM(x, y));
        if (down == WM_LBUTTONDOWN) Send(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    }
    // What was heard since the last call, and forgets it.
    std::vector<std::string> Heard() const {
        // The swap leaves g_heard empty for the next call.
        std::vector<std::string> out;
        out.swap(g_heard);
        return out;
    }
};

using Lines = std::vector<std::string>;

}  // namespace control_test
