// A logical font kept as a group of fourteen registry values below the saved
// desktop values: the group's name followed by one suffix per field.
#pragma once

#include "win32.h"

// 1 when every value was written.
int SaveFontValues(LPCSTR group, const LOGFONTA& font);
// Reads the values in the order they are written; 0 at the first that cannot
// be read, with the fields read so far changed.
int LoadFontValues(LPCSTR group, LOGFONTA& font);
