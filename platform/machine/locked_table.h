// A table of one process kept under one lock: the per-process records of the
// platform's libraries (queues, dialogs, hooks, children, ...). Each library
// makes its table on first use and never destroys it, since exit paths and
// static destructors may still reach it.
#pragma once

#include <mutex>

namespace vyx::machine {

template <typename Entries>
struct LockedTable {
    std::mutex mutex;
    Entries entries;
};

}  // namespace vyx::machine
