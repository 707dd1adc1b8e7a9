#include "file_changes.h"

#include <atomic>
#include <mutex>

#include "machine.h"
#include "shared_file.h"

namespace vyx::machine {
namespace {

constexpr size_t kPageSize = 4096;

struct Counter {
    std::mutex mutex;
    std::atomic<std::atomic<uint64_t>*> shared{nullptr};
    std::atomic<uint64_t> unshared{0};
    bool mapped = false;
};

Counter& TheCounter() {
    static Counter* counter = [] {
        auto* c = new Counter;
        // The old mapping stays: another thread may still read through it.
        OnMachineChange([c] {
            std::lock_guard<std::mutex> guard(c->mutex);
            c->shared = nullptr;
            c->mapped = false;
        });
        return c;
    }();
    return *counter;
}

std::atomic<uint64_t>* SharedCount(Counter& counter) {
    if (auto* count = counter.shared.load(std::memory_order_acquire)) return count;
    std::lock_guard<std::mutex> guard(counter.mutex);
    if (!counter.mapped) {
        counter.mapped = true;
        void* page = MapSharedFile(Current().SessionDir() / "file-changes", kPageSize);
        counter.shared.store(static_cast<std::atomic<uint64_t>*>(page), std::memory_order_release);
    }
    return counter.shared.load(std::memory_order_acquire);
}

}  // namespace

void NoteFileChange() {
    Counter& counter = TheCounter();
    if (auto* count = SharedCount(counter)) count->fetch_add(1, std::memory_order_acq_rel);
}

uint64_t FileChangeCount() {
    Counter& counter = TheCounter();
    if (auto* count = SharedCount(counter)) return count->load(std::memory_order_acquire);
    return counter.unshared.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace vyx::machine
