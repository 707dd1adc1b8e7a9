// ole2: what programs use of OLE beside the COM library itself.
#pragma once

#include "objbase.h"

// Frees what a medium holds (global memory, an interface), or releases its
// pUnkForRelease instead when that is set.
VYXAPI void WINAPI ReleaseStgMedium(LPSTGMEDIUM medium);
