// Exports of ddraw.dll that programs look up by name.
#include "kernel32/builtin_modules.h"
