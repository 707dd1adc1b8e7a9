// user32: the end of a session, told to every top-level window at shut-down.
#pragma once

#define WM_QUERYENDSESSION 0x0011
#define WM_ENDSESSION 0x0016
