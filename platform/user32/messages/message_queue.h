// The message queue of a thread: posted messages, messages sent to it that
// wait to be served, the answers to its own sends, its timers and its quit
// request. A queue is served only by its own thread, inside the waits of
// Pump(); other threads and the transport only add to it.
#pragma once

#include <array>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "win32.h"

namespace vyx::user32 {

using Clock = std::chrono::steady_clock;

class ThreadQueue;

// The answer to a send between two threads of this process.
struct LocalReply {
    bool done = false;
    LRESULT result = 0;
    std::shared_ptr<ThreadQueue> sender;
};

// A message sent to a thread, or platform work to run on it.
struct SentMessage {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    std::shared_ptr<LocalReply> localReply;  // sender in this process
    bool fromOtherProcess = false;
    std::string payload;  // carried pointer payload (from another process)
    uint32_t replyPid = 0, replyTid = 0;
    uint64_t seq = 0;
    std::function<void()> action;  // platform work: no window procedure, no answer
};

struct RemoteReply {
    bool done = false;
    LRESULT result = 0;
    std::string payload;
};

struct Timer {
    HWND hwnd;
    UINT_PTR id;
    TIMERPROC proc;
    Clock::duration interval;
    Clock::time_point due;
};

// What a thread keeps of the mouse and keyboard: its active window, its
// keyboard focus, the keys as of the key messages it took (GetKeyState) and
// its last button press (double clicks). The capture is machine-wide
// (window_store.h), as mouse input is routed by it before any thread sees it.
struct ThreadInput {
    HWND active = nullptr;
    HWND focus = nullptr;
    std::array<uint8_t, 256> keys{};  // 0x80 down, 0x01 toggled
    struct Press {
        HWND window = nullptr;
        UINT message = 0;
        DWORD time = 0;
        POINT at{};
    } lastPress;
};

class ThreadQueue {
public:
    explicit ThreadQueue(uint32_t tid) : tid_(tid) {}
    uint32_t Tid() const { return tid_; }

    // From any thread. False when the thread has ended.
    bool Post(const MSG& msg);
    // A mouse or key event routed to this thread, not yet a message (see
    // CookInput). Mouse moves to one window are merged, as the platform does.
    bool PostInput(const MSG& event);
    bool Send(SentMessage message);
    void DeliverReply(uint64_t seq, LRESULT result, std::string payload);
    // A window of the thread may have something to paint.
    void NotePaint();
    // Ends the queue with its thread: waiting senders get 0.
    void Close();

    std::mutex mutex;
    std::condition_variable cv;
    std::deque<MSG> posted;
    std::deque<MSG> input;  // routed mouse and key events, taken after posted messages
    std::deque<SentMessage> sent;
    std::map<uint64_t, RemoteReply> replies;  // sends to other processes awaiting answers
    std::vector<Timer> timers;
    bool quit = false;
    bool paintDue = false;  // look for windows to paint when nothing else waits
    int quitCode = 0;
    bool closed = false;
    uint64_t nextSeq = 1;
    int servingDepth = 0;  // sent messages being served (InSendMessage)
    ThreadInput state;

private:
    uint32_t tid_;
};

// The calling thread's queue, made on first use.
ThreadQueue& CurrentQueue();
std::shared_ptr<ThreadQueue> CurrentQueueShared();
// The queue of a thread of this process; null when it has none.
std::shared_ptr<ThreadQueue> FindQueue(uint32_t tid);

// The calling thread waits, serving messages sent to it, until `ready` (run
// under the queue's lock) holds, `deadline` passes, or `abandon` (run without
// the lock, a few times a second) says the wait is pointless. True when ready.
bool Pump(ThreadQueue& q, const std::function<bool()>& ready,
          Clock::time_point deadline = Clock::time_point::max(),
          const std::function<bool()>& abandon = nullptr);

// Runs platform work on a thread of this process when it next serves sent
// messages (a notification that waits for nobody); false when it has ended.
bool RunOnThread(uint32_t tid, std::function<void()> action);

// Work that a layer above offers a thread whose GetMessageA has nothing to
// take (the UI driver choosing a menu item for a program's own loop): it
// returns true when it did something, and GetMessageA looks again.
using IdleWork = bool (*)();
void SetIdleWork(IdleWork work);
bool RunIdleWork();
// Tells the owner of a window (any thread of the machine) that it has
// something to paint (painting/update_region.cpp).
void NotePaintDue(uint32_t pid, uint32_t tid);
// The calling thread's first window to paint that the filter of
// GetMessageA lets through, parents before children; null when none
// (painting/paint_messages.cpp).
HWND WindowToPaint(HWND filter);

// Runs on the thread that owns `window` when the foreground moved between
// threads (thread_windows/activation.cpp): the window gains the activation
// (`gain`, while it is still the foreground) or loses it (while it is still
// the thread's active window and the thread has not taken the foreground
// back). `other` is the window that had or takes the foreground, `otherTid`
// its thread.
void ChangeActivation(HWND window, bool gain, HWND other, uint32_t otherTid);

// Turns a routed event the calling thread took into the message it is
// (input/cook_input.cpp): false when it is eaten (its window is gone or
// disabled, or the click only activated).
bool CookInput(MSG& event);

// Milliseconds for MSG.time, on the machine's scaled clock.
DWORD MessageTime();

}  // namespace vyx::user32
