// The pages of the Display properties that only show themselves: Background,
// Screen Saver, Appearance, Effects, and the adapter sheet's General page.
#pragma once

#include "win32.h"

INT_PTR CALLBACK PlainPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// A page description of this module's template `id`; lParam goes to its procedure.
HPROPSHEETPAGE MakePage(int id, DLGPROC proc, LPARAM lParam = 0);
