// Every exported function of the platform is a function-try-block whose
// handler calls one of these: an exception (memory running out, mostly) never
// crosses into the caller, which is not C++ and cannot catch it; the function
// fails the way its documentation says instead.
//
//     BOOL WINAPI ShowWindow(HWND window, int command) try {
//         ...
//     } catch (...) {
//         return vyx::kernel32::Failed(FALSE);
//     }
//
// Left bare are only the functions that have no failure result and touch no
// allocation: GetLastError, SetLastError, ExitProcess, the current process and
// thread ids, lstrlenA, lstrcmpA, lstrcmpiA, MulDiv, GetACP, GetVersion and
// GetTickCount.
#pragma once

#include "win32.h"

namespace vyx::kernel32 {

// Inside a handler: the error that the exception in flight stands for.
// ERROR_NOT_ENOUGH_MEMORY when memory ran out, the system's error for a
// failed system call, the internal-error code (1359) for anything else.
DWORD ErrorOfException() noexcept;

// Inside a handler: sets the last error from the exception, gives `failure`.
template <typename Result>
Result Failed(Result failure) noexcept {
    SetLastError(ErrorOfException());
    return failure;
}

inline void Failed() noexcept { SetLastError(ErrorOfException()); }

// For the functions whose result is the error code itself (the registry).
inline LONG FailedWithCode() noexcept { return LONG(ErrorOfException()); }

// For the COM-style functions.
inline HRESULT FailedWithHresult() noexcept {
    return ErrorOfException() == ERROR_NOT_ENOUGH_MEMORY ? E_OUTOFMEMORY : E_FAIL;
}

}  // namespace vyx::kernel32
