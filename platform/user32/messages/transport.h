// Messages between the processes of a machine. Each process that takes part
// has one datagram socket (abstract name "vyx-user32-<pid>") and one receiver
// thread that only files what arrives into the target thread's queue; the
// window procedures run on their own threads, inside their waits. A socket
// disappears with its process, so a message to an ended process fails at once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vyx::user32::transport {

enum class Kind : uint32_t { Post = 1, Send, Reply, Wake };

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
