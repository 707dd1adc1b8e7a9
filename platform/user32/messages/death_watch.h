// Ends of processes, seen from a process that owns a shell hook: when a
// process of the machine ends (also when it is killed), its top-level,
// unowned windows are reported to this process's hooks as destroyed, on the
// hook's own thread. The watch runs on the transport's receiver thread.
#pragma once

#include <poll.h>

#include <vector>

namespace vyx::user32 {

// Adds one descriptor per watched process to the receiver's poll set.
void AddWatchedProcesses(std::vector<pollfd>& fds);
// How long the receiver may sleep: forever when this process owns no hook.
int WatchTimeoutMs();
// A watched process ended.
void WatchedProcessEnded(int fd);
// Reports windows of ended processes and brings the watch list up to date.
void RescanWatchedProcesses();

}  // namespace vyx::user32
