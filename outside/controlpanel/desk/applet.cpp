// desk.cpl: the Display item of the control panel. Started with parameters
// ("3": the page to open on) or without them (the first page).
#include <cstdlib>

#include "display_sheet.h"
#include "win32/cpl.h"
#include "win32.h"

VYXAPI LONG APIENTRY CPlApplet(HWND window, UINT message, LPARAM /*applet*/, LPARAM data) {
    switch (message) {
        case CPL_INIT:
            InitCommonControls();
            return CoInitialize(nullptr) >= 0;
        case CPL_GETCOUNT:
            return 1;
        case CPL_STARTWPARMSA: {
            const char* parameters = reinterpret_cast<const char*>(data);
            ShowDisplayProperties(window, parameters ? std::atoi(parameters) : 0);
            return TRUE;
        }
        case CPL_DBLCLK:
            ShowDisplayProperties(window, 0);
            return 0;
        case CPL_EXIT:
            CoUninitialize();
            return 0;
        default:
            return 0;
    }
}
