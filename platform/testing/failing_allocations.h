// Makes every C++ allocation of the process fail (std::bad_alloc) while an
// instance lives, so that a test can show what a function does when memory
// runs out. Keep only the call under test inside its scope.
#pragma once

#include "win32.h"

namespace vyx::testing {

class FailingAllocations {
public:
    FailingAllocations();
    ~FailingAllocations();
    FailingAllocations(const FailingAllocations&) = delete;
    FailingAllocations& operator=(const FailingAllocations&) = delete;
};

// What `call` gave, and the last error it left, with every allocation failing.
template <typename Call>
auto CallWithoutMemory(Call call) {
    struct Outcome {
        decltype(call()) result;
        DWORD error;
    } out{};
    SetLastError(0);
    {
        FailingAllocations failing;
        out.result = call();
        out.error = GetLastError();
    }
    return out;
}

}  // namespace vyx::testing
