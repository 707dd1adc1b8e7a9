/*
 * Maps a counter onto one page of a file in the current machine's session folder on first use, so
 * every process of the machine shares one integer. On Attach the pointer is cleared, and it is
 * mapped again for the new machine.
 */
#include "shared_counter.h"

#include "machine.h"
#include "shared_file.h"

namespace vyx::machine {
namespace {

constexpr size_t kPageSize = 4096;

}  // namespace

SharedCounter::SharedCounter(const char* fileName) : fileName_(fileName) {
    // The old mapping stays: another thread may still read through it.
    OnMachineChange([this] {
        std::lock_guard<std::mutex> guard(mutex_);
        shared_ = nullptr;
        mapped_ = false;
    });
}

std::atomic<uint64_t>* SharedCounter::Shared() {
    if (auto* count = shared_.load(std::memory_order_acquire)) return count;
    std::lock_guard<std::mutex> guard(mutex_);
    if (!mapped_) {
        mapped_ = true;
        void* page = MapSharedFile(Current().SessionDir() / fileName_, kPageSize);
        shared_.store(static_cast<std::atomic<uint64_t>*>(page), std::memory_order_release);
    }
    return shared_.load(std::memory_order_acquire);
}

void SharedCounter::Note() {
    if (auto* count = Shared()) count->fetch_add(1, std::memory_order_acq_rel);
}

uint64_t SharedCounter::Count() {
    if (auto* count = Shared()) return count->load(std::memory_order_acquire);
    // With no mapping, each call returns a larger value, so callers never trust a cache.
    return unshared_.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace vyx::machine
