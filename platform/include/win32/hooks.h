// user32: hooks. A WH_SHELL hook installed for all threads is system-wide:
// every process of the machine that creates or destroys a top-level, unowned
// window loads the hook's module (its DllMain runs there, and it stays
// loaded) and calls the hook procedure in that process. Hook handles are
// machine-wide values that fit in 32 bits and are never 0 or -1.
#pragma once

#include "types.h"

typedef LRESULT(CALLBACK* HOOKPROC)(int code, WPARAM wParam, LPARAM lParam);

#define WH_SHELL 10

#define HC_ACTION 0

#define HSHELL_WINDOWCREATED 1
#define HSHELL_WINDOWDESTROYED 2
#define HSHELL_WINDOWACTIVATED 4

VYXAPI HHOOK WINAPI SetWindowsHookExA(int hookType, HOOKPROC proc, HINSTANCE module,
                                      DWORD threadId);
VYXAPI BOOL WINAPI UnhookWindowsHookEx(HHOOK hook);
VYXAPI LRESULT WINAPI CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);
