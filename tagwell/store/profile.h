// The four functions through which Tagwell reads and writes its profile file
// and setting files. Each returns 1 on success and 0 on failure, and shows the
// damaged-files warning itself on every failure, including a value read back
// equal to the caller's default.
#pragma once

#include "win32.h"

int ProfileWriteInt(const char* section, const char* key, int value, const char* file);
int ProfileWriteString(const char* section, const char* key, const char* text, const char* file);
// *out always receives the number read (the default when the key is absent).
int ProfileReadInt(const char* section, const char* key, int defaultValue, const char* file,
                   int* out);
// Reads at most size-1 characters (the default when the key is absent).
int ProfileReadString(const char* section, const char* key, const char* defaultText, char* buffer,
                      DWORD size, const char* file);

// The warning box: string 302 of Tagwell's string table, no owner,
// system-modal, warning icon, OK.
void ShowDamagedFilesWarning();

// The module whose string table holds the warning: tagwell.dll sets its own
// instance when it loads; a program that links the store carries the table
// itself (null, the default, is the program).
void SetStoreStringModule(HINSTANCE module);
