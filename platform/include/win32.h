// The Win32-shaped API of the platform stand-in: every function, type and
// constant that the suite calls. System code includes this header only.
#pragma once

#include "win32/types.h"
#include "win32/errors.h"
#include "win32/kernel.h"
#include "win32/modules.h"
