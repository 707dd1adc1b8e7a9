// Makes the disk look full while an instance lives: no file of the process
// may grow past `room` bytes, and a write beyond fails (SIGXFSZ ignored) as
// on a disk without free blocks. The limit and the signal's handling come
// back when it goes.
#pragma once

#include <sys/resource.h>

#include <csignal>
#include <cstddef>

namespace vyx::testing {

class FullDisk {
public:
    explicit FullDisk(size_t room = 0);
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit saved_{};
    void (*savedHandler_)(int) = SIG_DFL;
};

}  // namespace vyx::testing
