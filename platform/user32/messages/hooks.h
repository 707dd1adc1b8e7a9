// The machine's hooks as this process uses them.
#pragma once

#include <cstdint>
#include <string>

#include "win32.h"

namespace vyx::user32 {

// The procedure of a hook installed by this process; null for others'.
HOOKPROC OwnHookProc(uint32_t hook);
// Whether this process installed a hook that is still in place.
bool OwnsHooks();
// Calls one hook alone (no next hook in its chain).
LRESULT CallHookAlone(uint32_t hook, HOOKPROC proc, int code, WPARAM wParam, LPARAM lParam);

// Runs the machine's shell hooks in this process for a top-level, unowned
// window that was just created or is about to be destroyed.
void RaiseShellEvent(int code, HWND window);

// The hook procedure at `offset` in the module at a Windows path, loaded into
// this process with LoadLibraryA on first use (it stays loaded); null when
// the module cannot be loaded.
HOOKPROC LoadHookProc(const std::string& module, uint64_t offset);
// Where a procedure lies: the Windows path of its module and its offset.
bool LocateHookProc(HOOKPROC proc, std::string& module, uint64_t& offset);

}  // namespace vyx::user32
