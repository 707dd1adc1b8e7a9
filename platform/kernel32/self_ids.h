// This process's and this thread's host ids. Asking the system costs a call
// each time, and windows and messages ask often; the ids are kept where they
// cannot go stale: a forked child forgets the ones it inherited.
#pragma once

#include "win32/types.h"

namespace vyx::kernel32 {

DWORD SelfProcessId();
DWORD SelfThreadId();

}  // namespace vyx::kernel32
