// Tagwell's exports that other programs look up by name: the shell hook and
// the game exports of the hot-key daemon. Nothing thrown inside leaves them.
#include "gameexports.h"
#include "processlookup.h"
#include "shellhook.h"

VYXAPI LRESULT CALLBACK ShellProc(int code, WPARAM wParam, LPARAM lParam) {
    return tracking::ShellProc(code, wParam, lParam);
}

VYXAPI int WINAPI RestoreGame() {
    try {
        return tracking::RestoreGame();
    } catch (...) {
        return 0;
    }
}

VYXAPI int WINAPI RestoreSystem() {
    try {
        return tracking::RestoreSystem();
    } catch (...) {
        return 0;
    }
}

VYXAPI void WINAPI InsertGame() {
    try {
        tracking::InsertGame();
    } catch (...) {
        // The daemon goes on; the list is as far as the call got.
    }
}

VYXAPI int WINAPI IsProgramRunning(const char* exeName, DWORD* processId) {
    try {
        return exeName && tracking::IsProgramRunning(exeName, processId);
    } catch (...) {
        return 0;
    }
}
