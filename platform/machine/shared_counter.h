// A count of changes kept in a small file of the machine's session, so that
// every process of the machine sees it move without a call. Layers that cache
// what is costly to read check it instead of reading again.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

namespace vyx::machine {

class SharedCounter {
public:
    // `fileName` names the counter's file in the session folder.
    explicit SharedCounter(const char* fileName);
    SharedCounter(const SharedCounter&) = delete;
    SharedCounter& operator=(const SharedCounter&) = delete;

    // Called after a change, in any process of the machine.
    void Note();
    // Moves whenever Note runs in any process of the machine. Without a
    // session to count in, it moves at every call, so callers read again.
    uint64_t Count();

private:
    std::atomic<uint64_t>* Shared();

    const char* fileName_;
    std::mutex mutex_;
    std::atomic<std::atomic<uint64_t>*> shared_{nullptr};
    std::atomic<uint64_t> unshared_{0};
    bool mapped_ = false;
};

}  // namespace vyx::machine
