// A window procedure that logs what it receives, and one comparison of a log
// against a table of expected messages that reports the first difference.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "win32.h"

namespace vyx::testing {

struct Logged {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
};

inline std::vector<Logged>& MessageLog() {
    static std::vector<Logged> log;
    return log;
}

inline LRESULT CALLBACK SpyProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    MessageLog().push_back({window, message, wParam});
    return DefWindowProcA(window, message, wParam, lParam);
}

// Registers the spy class "Spy" for this process (once).
inline void RegisterSpyClass() {
    WNDCLASSA wc{};
    wc.lpfnWndProc = SpyProc;
    wc.cbWndExtra = 16;
    wc.lpszClassName = "Spy";
    RegisterClassA(&wc);
}

struct Expected {
    const HWND* hwnd;  // where the window is kept; null: any window
    UINT message;
    std::optional<WPARAM> wParam = std::nullopt;
};

inline void ExpectSequence(const std::vector<Expected>& want, const char* context) {
    const std::vector<Logged>& got = MessageLog();
    for (size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
        if (i >= got.size()) {
            ADD_FAILURE() << context << ": message " << i << " missing: 0x" << std::hex << want[i].message;
            return;
        }
        if (i >= want.size()) {
            ADD_FAILURE() << context << ": unexpected message " << i << ": 0x" << std::hex << got[i].message;
            return;
        }
        const Expected& e = want[i];
        bool same = got[i].message == e.message && (!e.hwnd || *e.hwnd == got[i].hwnd) &&
                    (!e.wParam || *e.wParam == got[i].wParam);
        if (!same) {
            ADD_FAILURE() << context << ": message " << i << " is 0x" << std::hex << got[i].message
                          << " (wParam 0x" << got[i].wParam << "), expected 0x" << e.message;
            return;
        }
    }
}

}  // namespace vyx::testing
