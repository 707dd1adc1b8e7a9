/*
 * Shared pieces of the dialog tests. RecordingProc appends each WM_INITDIALOG, and each WM_COMMAND
 * other than EN_CHANGE, to g_heard. On IDOK or IDCANCEL it copies control 1068 into g_entered and
 * ends the dialog with that id. StartHelper and WaitHelper run this same test binary as a child,
 * filtered to one test, and collect its exit status. g_heard only grows, so tests clear it before
 * each run.
 */
#include "dialog_helpers.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

extern char** environ;

namespace dialog_test {

std::vector<Heard> g_heard;
std::string g_entered;

INT_PTR CALLBACK RecordingProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        g_heard.push_back({message, 0, 0, lParam});
        return TRUE;
    }
    if (message != WM_COMMAND) return FALSE;
    int id = LOWORD(wParam), code = HIWORD(wParam);
    if (code != EN_CHANGE) g_heard.push_back({message, id, code, lParam});
    if (id == 1065 && code == BN_CLICKED)  // a plain check box: the program ticks it
        CheckDlgButton(dialog, 1065, !IsDlgButtonChecked(dialog, 1065));
    if (id == IDOK || id == IDCANCEL) {
        char text[64] = "";
        GetDlgItemTextA(dialog, 1068, text, sizeof text);
        g_entered = text;
        EndDialog(dialog, id);
    }
    return TRUE;
}

int StartHelper(const std::string& helperTest, const std::vector<std::string>& env) {
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=" + helperTest;
    std::vector<std::string> vars = env;
    // The inherited environment is appended after the variables the caller gave.
    for (char** e = environ; *e; ++e) vars.push_back(*e);
    std::vector<char*> envp;
    // envp points into the strings of vars, which must stay alive until posix_spawn returns.
    for (std::string& v : vars) envp.push_back(v.data());
    envp.push_back(nullptr);
    char* argv[] = {self.data(), filter.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv, envp.data()) != 0) return -1;
    return pid;
}

int WaitHelper(int pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    // -1 when the helper ended by a signal instead of exiting.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace dialog_test
