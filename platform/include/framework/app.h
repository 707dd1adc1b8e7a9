// Application objects: one per module (its start-up and shut-down run when
// the module is loaded into and unloaded from a process) or one per program
// (start, message loop, exit). Several modules of one process each keep their
// own object; the framework holds no global "current application".
#pragma once

#include <string>

#include "win32.h"

class CWindowBase;

class CAppBase {
public:
    CAppBase() = default;
    virtual ~CAppBase() = default;
    CAppBase(const CAppBase&) = delete;
    CAppBase& operator=(const CAppBase&) = delete;

    HINSTANCE Instance() const { return instance_; }

    // The instance start: FALSE fails the module's load or ends the program.
    virtual BOOL InitInstance();
    // The instance exit; a program's exit code.
    virtual int ExitInstance();

protected:
    HINSTANCE instance_ = nullptr;
};

// The application object of a module. Its DllMain forwards to RunEntry:
//     static CMyApp theApp;
//     VYXAPI BOOL WINAPI DllMain(HINSTANCE i, DWORD r, LPVOID) { return theApp.RunEntry(i, r); }
class CLibraryApp : public CAppBase {
public:
    // Attach: keeps the instance and runs InitInstance (FALSE fails the load).
    // Detach: ExitInstance. Thread notifications: TRUE.
    BOOL RunEntry(HINSTANCE instance, DWORD reason);
};

// The application object of a program; main() returns RunProgram(argc, argv).
class CProgramApp : public CAppBase {
public:
    // InitInstance, then the message loop (Run) when it succeeded; without it
    // the result is ExitInstance's. The command line is the arguments after
    // the program's name, joined by single spaces.
    int RunProgram(int argc, char** argv);

    const std::string& CommandLine() const { return commandLine_; }
    CWindowBase* MainWindow() const { return mainWindow_; }
    void SetMainWindow(CWindowBase* window) { mainWindow_ = window; }

    // The message loop until WM_QUIT; returns ExitInstance().
    virtual int Run();
    // A message before it is dispatched; TRUE when it was used up (keyboard
    // use of modeless dialogs).
    virtual BOOL PreTranslateMessage(MSG& msg);
    int ExitInstance() override;

protected:
    int quitCode_ = 0;

private:
    std::string commandLine_;
    CWindowBase* mainWindow_ = nullptr;
};
