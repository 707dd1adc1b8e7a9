// Messages between the processes of a machine. Each process that takes part
// has one datagram socket (abstract name "vyx-user32-<pid>") and one receiver
// thread that only files what arrives into the target thread's queue; the
// window procedures run on their own threads, inside their waits. A socket
// disappears with its process, so a message to an ended process fails at once.
#pragma once

#include <poll.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vyx::user32::transport {

// Paint: a window of the target thread has something to paint. Input: a
// routed mouse or key event (seq carries the cursor point, result the time).
// Activation: the foreground moved; the window (hwnd) gains it (message 1) or
// loses it (0) to or from the window in wParam of the thread in lParam.
enum class Kind : uint32_t { Post = 1, Send, Reply, Wake, Paint, Input, Activation };

struct Packet {
    Kind kind;
    uint32_t targetTid;
    uint32_t srcPid;
    uint32_t srcTid;
    uint64_t seq;
    uint32_t hwnd;
    uint32_t message;
    uint64_t wParam;
    int64_t lParam;
    int64_t result;
};

// Starts this process's receiver, once.
void EnsureReceiver();
// False when the process has no receiver (it has ended, or never took part).
bool SendPacket(uint32_t pid, const Packet& packet, std::string_view payload = {});
// Makes this process's receiver look at its watch list again.
void WakeReceiver();

}  // namespace vyx::user32::transport

// What the receiver thread does besides reading, defined by the layers above
// the transport so that it depends on none of them.
namespace vyx::user32 {

namespace transport {
// Files one datagram into the queue of its target thread (message_queue.cpp).
void FilePacket(const Packet& packet, std::string payload);
}  // namespace transport

// The watch over ended processes (death_watch.cpp): when a process of the
// machine ends (also when it is killed), its top-level, unowned windows are
// reported to this process's shell hooks as destroyed, on the hook's own thread.
// Adds one descriptor per watched process to the receiver's poll set.
void AddWatchedProcesses(std::vector<pollfd>& fds);
// How long the receiver may sleep: forever when this process owns no hook.
int WatchTimeoutMs();
// A watched process ended.
void WatchedProcessEnded(int fd);
// Reports windows of ended processes and brings the watch list up to date.
void RescanWatchedProcesses();

}  // namespace vyx::user32
