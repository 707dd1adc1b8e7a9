// Control_RunDLL: opens a control panel item from a command line such as
// "desk.cpl,,3" (module, applet, parameters), as rundll32 hands it over.
#pragma once

#include <string>

#include "win32.h"
#include "win32/cpl.h"

VYXAPI void WINAPI Control_RunDLL(HWND window, HINSTANCE instance, LPSTR commandLine, int show);

namespace vyx::shell32 {

struct AppletCommand {
    std::string module;      // "desk.cpl"
    int applet = 0;          // "@n" picks applet n; empty or a name picks the first
    std::string parameters;  // handed to the applet with CPL_STARTWPARMSA when not empty
};

AppletCommand ParseAppletCommand(const std::string& commandLine);

}  // namespace vyx::shell32
