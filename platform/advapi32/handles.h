// Key handles of this process. Opened keys get small numbers that never meet
// the predefined roots; the predefined roots need no opening or closing.
#pragma once

#include "store.h"

namespace vyx::advapi32 {

struct OpenKey {
    KeyRef key;
    REGSAM access = 0;
};

HKEY AddHandle(KeyRef key, REGSAM access);
// False when `handle` is not an open key of this process.
bool ReleaseHandle(HKEY handle);
bool IsValidHandle(HKEY handle);
// The key behind an open handle or a predefined root; ERROR_INVALID_HANDLE
// for anything else.
LONG ResolveHandle(Store& store, HKEY handle, OpenKey& out);

}  // namespace vyx::advapi32
