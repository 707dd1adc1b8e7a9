// The Win32-shaped API of the platform stand-in: every function, type and
// constant that the suite calls. System code includes this header only.
#pragma once

#include "win32/types.h"
#include "win32/errors.h"

// kernel32
#include "win32/kernel.h"
#include "win32/files.h"
#include "win32/version.h"
#include "win32/nls.h"
#include "win32/profile.h"
#include "win32/modules.h"
#include "win32/processes.h"
#include "win32/sync.h"

// advapi32
#include "win32/registry.h"

// user32
#include "win32/windows.h"
#include "win32/messages.h"
#include "win32/hooks.h"
#include "win32/resources.h"
#include "win32/dialogs.h"
#include "win32/menus.h"
#include "win32/listbox.h"
#include "win32/monitors.h"

// gdi32
#include "win32/gdi.h"
#include "win32/graphics.h"

// ddraw
#include "win32/ddraw.h"

// comctl32: common controls, image lists, tab control and property sheets
#include "win32/commctrl.h"
#include "win32/tabctrl.h"
#include "win32/prsht.h"
#include "win32/commdlg.h"
