// Pointer payloads that cross processes: the text of WM_SETTEXT, the reply
// buffer of WM_GETTEXT and the WINDOWPOS of WM_WINDOWPOSCHANGING/CHANGED
// (which SetWindowPos sends to any window), and the rectangle TCM_GETITEMRECT
// answers (a tab to click for a person driving another program) are carried;
// every other parameter travels as the number it is.
#pragma once

#include <string>

#include "win32.h"

namespace vyx::user32 {

// What the sender adds to a message for the receiving process.
std::string MarshalRequest(UINT message, WPARAM wParam, LPARAM lParam);
// Serves a carried message on the receiving thread; `reply` gets what goes back.
LRESULT ServeCarried(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                     const std::string& payload, std::string& reply);
// Puts what came back where the sender's pointer points.
void UnmarshalReply(UINT message, WPARAM wParam, LPARAM lParam, LRESULT result,
                    const std::string& reply);

}  // namespace vyx::user32
