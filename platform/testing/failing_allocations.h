// Makes every C++ allocation of the process fail (std::bad_alloc) while an
// instance lives, so that a test can show what a function does when memory
// runs out. Keep only the call under test inside its scope.
#pragma once

namespace vyx::testing {

class FailingAllocations {
public:
    FailingAllocations();
    ~FailingAllocations();
    FailingAllocations(const FailingAllocations&) = delete;
    FailingAllocations& operator=(const FailingAllocations&) = delete;
};

}  // namespace vyx::testing
