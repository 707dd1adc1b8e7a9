// The Win32-shaped API of the platform stand-in: every function, type and
// constant that the suite calls. System code includes this header alone. It
// brings the header families of the platform: everything windows.h declares,
// the common controls as commctrl.h brings them (property sheets included),
// and DirectDraw. As on the platform, the shell's extension interfaces
// (win32/shlobj.h) and control panel applets (win32/cpl.h) have headers of
// their own. The headers hold declarations only and no heavy standard
// library headers, so including all of them costs a unit a few milliseconds.
#pragma once

#include "win32/types.h"
#include "win32/errors.h"

// windows.h: kernel32
#include "win32/kernel.h"
#include "win32/files.h"
#include "win32/version.h"
#include "win32/nls.h"
#include "win32/profile.h"
#include "win32/modules.h"
#include "win32/processes.h"
#include "win32/sync.h"
#include "win32/memory.h"

// windows.h: advapi32
#include "win32/registry.h"

// windows.h: user32
#include "win32/windows.h"
#include "win32/messages.h"
#include "win32/hooks.h"
#include "win32/resources.h"
#include "win32/dialogs.h"
#include "win32/menus.h"
#include "win32/listbox.h"
#include "win32/monitors.h"
#include "win32/session.h"
#include "win32/input.h"
#include "win32/system_parameters.h"
#include "win32/clipboard.h"

// windows.h: gdi32, and painting, regions and the non-client area shared
// by gdi32 and user32
#include "win32/gdi.h"
#include "win32/graphics.h"
#include "win32/font_families.h"
#include "win32/painting.h"

// windows.h: the common dialogs
#include "win32/commdlg.h"

// windows.h: OLE and the COM library (ole2.h brings objbase.h, objidl.h and
// unknwn.h)
#include "win32/ole2.h"

// commctrl.h: the common controls, image lists and property sheets
#include "win32/commctrl.h"

// ddraw.h
#include "win32/ddraw.h"
