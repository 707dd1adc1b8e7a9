#include "failing_allocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> g_failing{false};

}  // namespace

namespace vyx::testing {

FailingAllocations::FailingAllocations() { g_failing = true; }
FailingAllocations::~FailingAllocations() { g_failing = false; }

}  // namespace vyx::testing

// The program's own allocator replaces the library's for every module of the
// process, the platform's libraries included.
void* operator new(std::size_t size) {
    if (g_failing) throw std::bad_alloc();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

// The non-throwing form (the standard library's temporary buffers use it)
// must come from the same allocator as the deletes above.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (g_failing) return nullptr;
    return std::malloc(size ? size : 1);
}
