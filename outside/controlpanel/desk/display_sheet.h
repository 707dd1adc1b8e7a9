// The Display properties: Background, Screen Saver, Appearance, Settings
// (and Effects after it on Me and 2000), opened modally on one page.
#pragma once

#include "win32.h"

// `startPage` out of range opens the first page.
void ShowDisplayProperties(HWND owner, int startPage);
