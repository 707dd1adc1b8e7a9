// Task memory, and the release of storage media.
#include <cstdlib>

#include "kernel32/entry_guard.h"
#include "win32.h"

LPVOID WINAPI CoTaskMemAlloc(SIZE_T bytes) try {
    return std::malloc(bytes ? bytes : 1);
} catch (...) {
    return vyx::kernel32::Failed(LPVOID(nullptr));
}

void WINAPI CoTaskMemFree(LPVOID block) try {
    std::free(block);
} catch (...) {
    vyx::kernel32::Failed();
}

// Only global memory crosses between the objects of the suite; a medium of
// another kind is left to its pUnkForRelease.
void WINAPI ReleaseStgMedium(LPSTGMEDIUM medium) try {
    if (!medium) return;
    if (medium->pUnkForRelease) {
        medium->pUnkForRelease->Release();
    } else if (medium->tymed == TYMED_HGLOBAL && medium->hGlobal) {
        GlobalFree(medium->hGlobal);
    }
    *medium = STGMEDIUM{};
} catch (...) {
    vyx::kernel32::Failed();
}
