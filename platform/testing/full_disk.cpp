/*
 * Saves the file-size limit and SIGXFSZ handling, lowers only the soft limit to `room`, and
 * restores both when destroyed.
 */
#include "testing/full_disk.h"

namespace vyx::testing {

FullDisk::FullDisk(size_t room) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    savedHandler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = room;
    setrlimit(RLIMIT_FSIZE, &limit);
}

FullDisk::~FullDisk() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, savedHandler_);
}

}  // namespace vyx::testing
