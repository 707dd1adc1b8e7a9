// The body of an exported function runs inside Guarded: an exception (memory
// running out, mostly) never crosses into the caller, which is not C++ and
// cannot catch it; the function fails the way its documentation says instead.
#pragma once

#include "win32.h"

namespace vyx::kernel32 {

// `body()` or, when it throws, `failure` with `error` as the last error.
template <typename Result, typename Body>
Result Guarded(Result failure, Body&& body, DWORD error = ERROR_NOT_ENOUGH_MEMORY) noexcept {
    try {
        return body();
    } catch (...) {
        SetLastError(error);
        return failure;
    }
}

}  // namespace vyx::kernel32
