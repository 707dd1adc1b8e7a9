// Exports of gdi32.dll that programs look up by name.
#include "kernel32/builtin_modules.h"
