// The hook loader: claims the shell hook for itself (SMLoader = "HookLoader")
// and keeps tagwell.dll loaded, so that the hook stays in place, until the
// session ends or its hidden window "VyxHookLoader" is closed. The window is
// made once the hook is in place: whoever waits for it finds the hook there.
#include <cstdio>

#include "devicecontext.h"
#include "paths.h"
#include "statusvalues.h"
#include "win32.h"

namespace {

HMODULE g_tagwell = nullptr;

// Unloading Tagwell in the owning process resets the status values and
// removes the hook.
void Release() {
    if (g_tagwell) FreeLibrary(g_tagwell);
    g_tagwell = nullptr;
}

LRESULT CALLBACK LoaderProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_QUERYENDSESSION:
            return TRUE;
        case WM_ENDSESSION:
            if (wParam) {
                Release();
                PostQuitMessage(0);
            }
            return 0;
        case WM_CLOSE:
            DestroyWindow(window);
            return 0;
        case WM_DESTROY:
            Release();
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

bool ClaimHook() {
    if (!InitStatusPaths("")) return false;
    DisplayDeviceContext context;
    if (!context.Open(CurrentDeviceName().c_str())) return false;
    return StatusValues(context).WriteText(kSMLoader, kHookLoaderName);
}

}  // namespace

int main() {
    if (!ClaimHook()) std::fprintf(stderr, "hookload: the status key cannot be written\n");
    g_tagwell = LoadLibraryA("tagwell.dll");
    if (!g_tagwell) {
        std::fprintf(stderr, "hookload: tagwell.dll does not load (error %lu)\n",
                     static_cast<unsigned long>(GetLastError()));
        return 2;
    }
    WNDCLASSA wc{};
    wc.lpfnWndProc = LoaderProc;
    wc.lpszClassName = "VyxHookLoader";
    RegisterClassA(&wc);
    if (!CreateWindowExA(0, "VyxHookLoader", "Vyx Hook Loader", WS_POPUP, 0, 0, 0, 0, nullptr,
                         nullptr, nullptr, nullptr))
        return 1;
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
    Release();
    return 0;
}
