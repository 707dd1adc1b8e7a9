// Application objects: a module's start-up and shut-down from its entry
// point, a program's start, message loop and exit.
#include "framework/app.h"

#include "framework/window.h"

BOOL CAppBase::InitInstance() { return TRUE; }

int CAppBase::ExitInstance() { return 0; }

BOOL CLibraryApp::RunEntry(HINSTANCE instance, DWORD reason) {
    // Nothing thrown by the module's start-up may leave its entry point; a
    // start-up that throws fails the load.
    try {
        if (reason == DLL_PROCESS_ATTACH) {
            instance_ = instance;
            return InitInstance() ? TRUE : FALSE;
        }
        if (reason == DLL_PROCESS_DETACH) ExitInstance();
        return TRUE;
    } catch (...) {
        return reason == DLL_PROCESS_ATTACH ? FALSE : TRUE;
    }
}

int CProgramApp::RunProgram(int argc, char** argv) {
    instance_ = GetModuleHandleA(nullptr);
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine_ += ' ';
        commandLine_ += argv[i];
    }
    if (!InitInstance()) return ExitInstance();
    return Run();
}

int CProgramApp::Run() {
    MSG msg;
    BOOL got;
    while ((got = GetMessageA(&msg, nullptr, 0, 0)) != 0) {
        if (got == -1) break;
        if (PreTranslateMessage(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    if (got == 0) quitCode_ = static_cast<int>(msg.wParam);
    return ExitInstance();
}

BOOL CProgramApp::PreTranslateMessage(MSG& msg) {
    // The window's objects from the innermost out: a frame's accelerators, a
    // modeless dialog's keyboard handling.
    for (HWND w = msg.hwnd; w; w = GetParent(w)) {
        CWindowBase* object = CWindowBase::FromHandle(w);
        if (object && object->PreTranslateMessage(msg)) return TRUE;
    }
    return FALSE;
}

int CProgramApp::ExitInstance() { return quitCode_; }
