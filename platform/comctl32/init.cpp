// Registers the common control classes in the calling process.
#include "animate.h"
#include "comctl32/classes.h"
#include "kernel32/entry_guard.h"
#include "win32.h"

namespace {

// Returns early when GetClassInfoA already finds the class, so a second initialisation registers
// nothing new. Each window gets one pointer-sized slot of extra bytes. The result of
// RegisterClassA is not checked.
void RegisterAnimateClass() {
    WNDCLASSA existing;
    if (GetClassInfoA(nullptr, ANIMATE_CLASSA, &existing)) return;
    WNDCLASSA wc{};
    wc.style = CS_GLOBALCLASS | CS_DBLCLKS;
    wc.lpfnWndProc = vyx::comctl32::AnimateProc;
    wc.cbWndExtra = sizeof(LONG_PTR);
    wc.lpszClassName = ANIMATE_CLASSA;
    RegisterClassA(&wc);
}

}  // namespace

// Registers the animate class unconditionally. Any exception from either registration is caught
// and passed to Failed, so none leaves the exported call.
VYXAPI void WINAPI InitCommonControls(void) try {
    RegisterAnimateClass();
    vyx::comctl32::RegisterControlClasses();
} catch (...) {
    vyx::kernel32::Failed();
}

VYXAPI BOOL WINAPI InitCommonControlsEx(const INITCOMMONCONTROLSEX* init) try {
    // dwSize must equal the structure's size exactly. A null pointer or any other size returns
    // FALSE before anything is registered.
    if (!init || init->dwSize != sizeof *init) return FALSE;
    if (init->dwICC & ICC_ANIMATE_CLASS) RegisterAnimateClass();
    // Only the animate class depends on dwICC; the other control classes are registered whatever
    // flags are set.
    vyx::comctl32::RegisterControlClasses();
    return TRUE;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}
