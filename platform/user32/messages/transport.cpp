#include "transport.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "user32/windows/window_store.h"

namespace vyx::user32::transport {
namespace {

constexpr size_t kMaxDatagram = 256 * 1024;

struct Endpoint {
    std::once_flag started;
    int receiver = -1;
    int sender = -1;
};

Endpoint& TheEndpoint() {
    static Endpoint* e = new Endpoint;  // the receiver thread outlives static destructors
    return *e;
}

socklen_t AddressOf(uint32_t pid, sockaddr_un& addr) {
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    // Abstract names vanish with their socket, and so with their process.
    int n = std::snprintf(addr.sun_path + 1, sizeof addr.sun_path - 1, "vyx-user32-%u", pid);
    return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + n);
}

// One wait of the receiver: processes that ended, then one datagram filed.
void ReceiveOnce(int fd, std::vector<char>& buffer,
                 std::chrono::steady_clock::time_point& lastScan) {
    std::vector<pollfd> fds{{fd, POLLIN, 0}};
    AddWatchedProcesses(fds);
    int timeout = WatchTimeoutMs();
    int n = poll(fds.data(), fds.size(), timeout);
    if (n < 0) return;
    for (size_t i = 1; i < fds.size(); ++i)
        if (fds[i].revents) WatchedProcessEnded(fds[i].fd);
    auto now = std::chrono::steady_clock::now();
    if (timeout >= 0 && now - lastScan >= std::chrono::milliseconds(timeout)) {
        lastScan = now;
        RescanWatchedProcesses();
    }
    if (!(fds[0].revents & POLLIN)) return;
    ssize_t got = recv(fd, buffer.data(), buffer.size(), MSG_DONTWAIT);
    if (got < static_cast<ssize_t>(sizeof(Packet))) return;
    Packet p;
    std::memcpy(&p, buffer.data(), sizeof p);
    FilePacket(p, std::string(buffer.data() + sizeof p, static_cast<size_t>(got) - sizeof p));
    if (p.kind == Kind::Wake) RescanWatchedProcesses();
}

void ReceiveLoop(int fd) {
    std::vector<char> buffer(kMaxDatagram);
    auto lastScan = std::chrono::steady_clock::now();
    for (;;) {
        // Memory running out loses the datagram at hand (its sender waits as
        // for a busy receiver), never the receiver, nor the process with it.
        try {
            ReceiveOnce(fd, buffer, lastScan);
        } catch (...) {
        }
    }
}

void Start(Endpoint& e) {
    e.sender = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    e.receiver = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_un addr;
    socklen_t len = AddressOf(SelfPid(), addr);
    if (bind(e.receiver, reinterpret_cast<sockaddr*>(&addr), len) != 0) {
        std::perror("vyx: user32 receiver");
        return;
    }
    int size = kMaxDatagram * 4;
    setsockopt(e.receiver, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
    std::thread(ReceiveLoop, e.receiver).detach();
}

}  // namespace

void EnsureReceiver() {
    Endpoint& e = TheEndpoint();
    std::call_once(e.started, Start, std::ref(e));
}

bool SendPacket(uint32_t pid, const Packet& packet, std::string_view payload) {
    EnsureReceiver();
    std::string datagram(reinterpret_cast<const char*>(&packet), sizeof packet);
    datagram.append(payload);
    if (datagram.size() > kMaxDatagram) return false;
    sockaddr_un addr;
    socklen_t len = AddressOf(pid, addr);
    // The receiver thread files every datagram at once, so a full queue over
    // there only holds this thread for a moment.
    ssize_t sent = sendto(TheEndpoint().sender, datagram.data(), datagram.size(), MSG_NOSIGNAL,
                          reinterpret_cast<sockaddr*>(&addr), len);
    return sent == static_cast<ssize_t>(datagram.size());
}

void WakeReceiver() {
    SendPacket(SelfPid(), Packet{Kind::Wake, 0, SelfPid(), SelfTid(), 0, 0, 0, 0, 0, 0});
}

}  // namespace vyx::user32::transport
