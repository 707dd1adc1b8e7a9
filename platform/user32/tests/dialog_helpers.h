// Shared by the dialog tests: a dialog procedure that keeps what it was told,
// and a second process of the test program that acts on this one's windows.
#pragma once

#include <string>
#include <vector>

#include "win32.h"

namespace dialog_test {

struct Heard {
    UINT message;
    int id;      // WM_COMMAND: control identifier
    int code;    // WM_COMMAND: notification code
    LPARAM param;
};

// The dialog procedure of the tests: records WM_INITDIALOG and WM_COMMAND;
// ends the dialog on IDOK and IDCANCEL, after reading control 1068.
extern std::vector<Heard> g_heard;
extern std::string g_entered;
INT_PTR CALLBACK RecordingProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Starts this test program as another process that runs `helperTest` with
// the given environment; returns its process id.
int StartHelper(const std::string& helperTest, const std::vector<std::string>& env);
// Waits for a helper to end; its exit status.
int WaitHelper(int pid);

}  // namespace dialog_test
