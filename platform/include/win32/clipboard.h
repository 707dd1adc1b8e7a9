// user32: clipboard formats. A registered format is one machine-wide number
// per name (names compared ignoring case), from 0xC000 up, the same in every
// process of the machine.
#pragma once

#include "types.h"

// 0 for a null, empty or over-long (more than 255 characters) name.
VYXAPI UINT WINAPI RegisterClipboardFormatA(LPCSTR name);
