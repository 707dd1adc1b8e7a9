// Sending, posting and retrieving messages. Retrieval follows the platform's
// order: messages sent to the thread are served first, then posted messages
// are returned in order, then WM_QUIT once nothing else is posted, then
// WM_PAINT for a window with something to paint, then due timers.
#include "kernel32/entry_guard.h"
#include "kernel32/process_table.h"
#include "marshal.h"
#include "message_queue.h"
#include "transport.h"
#include "user32/windows/local_windows.h"
#include "user32/windows/window_internal.h"
#include "user32/windows/window_store.h"
#include "win32.h"

namespace vyx::user32 {
namespace {

// A filter window of -1 takes only thread messages (null hwnd), a null window takes any, and min
// and max both 0 take every message; for example min WM_KEYFIRST, max WM_KEYLAST passes WM_CHAR
// but not WM_MOUSEMOVE.
bool Matches(const MSG& m, HWND window, UINT min, UINT max) {
    if (window == reinterpret_cast<HWND>(-1)) {
        if (m.hwnd) return false;
    } else if (window && m.hwnd != window) {
        return false;
    }
    return (min == 0 && max == 0) || (m.message >= min && m.message <= max);
}

// The thread's keyboard state follows the key messages it takes; a press
// toggles the key, as Caps Lock shows.
void NoteKey(ThreadQueue& q, const MSG& m) {
    bool down = m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN;
    bool up = m.message == WM_KEYUP || m.message == WM_SYSKEYUP;
    size_t key = LOWORD(m.wParam);
    if (!(down || up) || key >= q.state.keys.size()) return;
    uint8_t& k = q.state.keys[key];
    // Only an up-to-down change flips the toggle bit, so repeated key-downs don't: from 0, a press
    // gives 0x81, a repeat keeps 0x81, the release leaves 0x01.
    if (down && !(k & 0x80)) k ^= 0x01;
    k = static_cast<uint8_t>(down ? (k | 0x80) : (k & ~0x80));
}

// A routed event passes a filter by its window (a key event's window is only
// known once cooked) and by the range of messages it may become.
bool InputMatches(const MSG& m, HWND window, UINT min, UINT max) {
    // Routed events belong to windows, so a thread-messages-only filter never takes them; a mouse
    // event must hit the filter window or one of its children.
    if (window == reinterpret_cast<HWND>(-1)) return false;
    bool key = m.message >= WM_KEYFIRST && m.message <= WM_KEYLAST;
    if (window && !key && m.hwnd != window && !IsChild(window, m.hwnd)) return false;
    if (min == 0 && max == 0) return true;
    // The exact message is known only after cooking, so the filter range only has to overlap the
    // whole key or mouse range the event may become.
    UINT first = key ? WM_KEYFIRST : WM_NCMOUSEMOVE, last = key ? WM_KEYLAST : WM_MOUSELAST;
    return min <= last && max >= first;
}

// Under the queue's lock: the next message the filter lets through.
// `routed` tells that the message is a routed event still to be cooked.
bool Take(ThreadQueue& q, MSG* out, HWND window, UINT min, UINT max, bool remove, bool& routed) {
    // The order of the checks is the retrieval order: posted, routed input, WM_QUIT, WM_PAINT,
    // then timers; with remove false nothing leaves the queue.
    routed = false;
    for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
        if (!Matches(*it, window, min, max)) continue;
        *out = *it;
        if (remove) {
            q.posted.erase(it);
            // Key state follows posted key messages here; routed ones are noted by the callers
            // only after CookInput.
            NoteKey(q, *out);
        }
        return true;
    }
    for (auto it = q.input.begin(); it != q.input.end(); ++it) {
        if (!InputMatches(*it, window, min, max)) continue;
        *out = *it;
        routed = true;
        if (remove) q.input.erase(it);
        return true;
    }
    // WM_QUIT is made up only when nothing posted or routed passed, and clearing the flag on
    // removal yields it once.
    if (q.quit && Matches(MSG{nullptr, WM_QUIT, 0, 0, 0, {}}, nullptr, min, max)) {
        *out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(q.quitCode), 0, MessageTime(), {0, 0}};
        if (remove) q.quit = false;
        return true;
    }
    bool paintPasses = window != reinterpret_cast<HWND>(-1) &&
                       Matches(MSG{nullptr, WM_PAINT, 0, 0, 0, {}}, nullptr, min, max);
    if (q.paintDue && paintPasses) {
        // WM_PAINT stays due until the window validates itself.
        if (HWND w = WindowToPaint(window)) {
            *out = MSG{w, WM_PAINT, 0, 0, MessageTime(), {0, 0}};
            return true;
        }
        // Only an unfiltered search that found nothing ends paintDue; a window filter may hide
        // other windows of the thread that still need painting.
        if (!window) q.paintDue = false;
    }
    Clock::time_point now = Clock::now();
    for (Timer& t : q.timers) {
        MSG m{t.hwnd, WM_TIMER, t.id, reinterpret_cast<LPARAM>(t.proc), MessageTime(), {0, 0}};
        if (t.due > now || !Matches(m, window, min, max)) continue;
        *out = m;
        // The next due time counts from now, not from the old due time, so a thread that fell
        // behind gets one WM_TIMER, not a burst.
        if (remove) t.due = now + t.interval;
        return true;
    }
    return false;
}

// With no queue for the thread the send answers 0 at once.
LRESULT SendToOtherThread(uint32_t tid, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    std::shared_ptr<ThreadQueue> target = FindQueue(tid);
    if (!target) return 0;
    auto reply = std::make_shared<LocalReply>();
    reply->sender = CurrentQueueShared();
    SentMessage m;
    m.hwnd = window;
    m.message = message;
    m.wParam = wParam;
    m.lParam = lParam;
    m.localReply = reply;
    target->Send(std::move(m));
    // The sender pumps its own queue with no deadline, so messages sent to it while it waits, even
    // by the target, are served and cannot deadlock the pair.
    Pump(*reply->sender, [&] { return reply->done; });
    return reply->result;
}

LRESULT SendToOtherProcess(const WindowInfo& info, HWND window, UINT message, WPARAM wParam,
                           LPARAM lParam) {
    ThreadQueue& q = CurrentQueue();
    uint64_t seq;
    {
        std::lock_guard<std::mutex> guard(q.mutex);
        // The reply slot is made under the lock before the packet leaves, keyed by a sequence
        // number unique to this queue.
        seq = q.nextSeq++;
        q.replies[seq] = RemoteReply{};
    }
    transport::Packet p{transport::Kind::Send, info.tid, SelfPid(), SelfTid(), seq,
                        FromHwnd(window), message, wParam, lParam, 0};
    bool sent = transport::SendPacket(info.pid, p, MarshalRequest(message, wParam, lParam));
    // The process start time goes into the key, so a later process that reuses the pid does not
    // keep the wait alive.
    kernel32::ProcessKey key{info.pid, info.startTime};
    if (sent) Pump(q, [&] { return q.replies[seq].done; }, Clock::time_point::max(),
                   [&] { return !kernel32::IsProcessAlive(key); });
    RemoteReply reply;
    {
        std::lock_guard<std::mutex> guard(q.mutex);
        reply = std::move(q.replies[seq]);
        q.replies.erase(seq);
    }
    // No answer (the packet was not sent or the process ended) gives 0, and the reply's payload is
    // not unmarshalled.
    if (!reply.done) return 0;
    UnmarshalReply(message, wParam, lParam, reply.result, reply.payload);
    return reply.result;
}

BOOL PostTo(uint32_t pid, uint32_t tid, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (pid == SelfPid()) {
        // The calling thread's own queue is made if needed; another thread without a queue makes
        // the post fail.
        std::shared_ptr<ThreadQueue> q = tid == SelfTid() ? CurrentQueueShared() : FindQueue(tid);
        if (q && q->Post(MSG{window, message, wParam, lParam, MessageTime(), {0, 0}})) return TRUE;
    } else {
        transport::Packet p{transport::Kind::Post, tid, SelfPid(), SelfTid(), 0,
                            FromHwnd(window), message, wParam, lParam, 0};
        if (transport::SendPacket(pid, p)) return TRUE;
    }
    // Every failure path (no queue, a closed queue, a transport send that failed) reports an
    // invalid thread id.
    SetLastError(kErrorInvalidThreadId);
    return FALSE;
}

}  // namespace
}  // namespace vyx::user32

using namespace vyx::user32;

LRESULT WINAPI SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) try {
    auto info = GetInfo(window);
    if (!info) return 0;
    // A window of the calling thread is called directly, without going through any queue.
    if (info->OfThisThread()) return CallWindow(window, message, wParam, lParam);
    if (info->OfThisProcess()) return SendToOtherThread(info->tid, window, message, wParam, lParam);
    return SendToOtherProcess(*info, window, message, wParam, lParam);
} catch (...) {
    return vyx::kernel32::Failed(LRESULT(0));
}

BOOL WINAPI PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) try {
    // A null window posts a thread message to the calling thread.
    if (!window) return PostThreadMessageA(SelfTid(), message, wParam, lParam);
    auto info = GetInfo(window);
    if (!info) return FALSE;
    return PostTo(info->pid, info->tid, window, message, wParam, lParam);
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

BOOL WINAPI PostThreadMessageA(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) try {
    return PostTo(SelfPid(), threadId, nullptr, message, wParam, lParam);
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

void WINAPI PostQuitMessage(int exitCode) try {
    ThreadQueue& q = CurrentQueue();
    std::lock_guard<std::mutex> guard(q.mutex);
    // Only the flag is set; Take makes WM_QUIT after the posted messages, and a second call
    // replaces the code rather than adding a second WM_QUIT.
    q.quit = true;
    q.quitCode = exitCode;
    q.cv.notify_all();
} catch (...) {
    vyx::kernel32::Failed();
}

// A routed event becomes its message once taken; one that is eaten is
// followed by the next message.
BOOL WINAPI GetMessageA(LPMSG msg, HWND window, UINT filterMin, UINT filterMax) try {
    ThreadQueue& q = CurrentQueue();
    bool routed = false;
    auto take = [&] { return Take(q, msg, window, filterMin, filterMax, true, routed); };
    do {
        // A Pump with deadline now looks without blocking but still serves sent messages; when it
        // finds nothing, idle work runs and the look repeats, and only when idle work has nothing
        // to do does the thread block.
        while (!Pump(q, take, Clock::now()))
            if (!RunIdleWork()) {
                Pump(q, take);
                break;
            }
    } while (routed && !CookInput(*msg));
    if (routed) {
        std::lock_guard<std::mutex> guard(q.mutex);
        NoteKey(q, *msg);
    }
    // Any message other than WM_QUIT, including a cooked routed one, returns TRUE.
    return msg->message == WM_QUIT ? FALSE : TRUE;
} catch (...) {
    return vyx::kernel32::Failed(BOOL(-1));  // as documented; FALSE would read as WM_QUIT
}

// A routed event is cooked only when it is removed: a look at the queue
// leaves activation and double clicks to the retrieval.
BOOL WINAPI PeekMessageA(LPMSG msg, HWND window, UINT filterMin, UINT filterMax, UINT remove) try {
    ThreadQueue& q = CurrentQueue();
    bool routed = false;
    for (;;) {
        // The look never blocks; FALSE means nothing passed the filter.
        if (!Pump(q, [&] { return Take(q, msg, window, filterMin, filterMax, remove & PM_REMOVE, routed); },
                  Clock::now()))
            return FALSE;
        // Without PM_REMOVE a routed event is returned as taken, uncooked, and stays queued.
        if (!routed || !(remove & PM_REMOVE)) return TRUE;
        if (CookInput(*msg)) break;
    }
    std::lock_guard<std::mutex> guard(q.mutex);
    NoteKey(q, *msg);
    return TRUE;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

BOOL WINAPI WaitMessage(void) try {
    ThreadQueue& q = CurrentQueue();
    MSG m;
    bool routed = false;
    // Nothing is removed; the wait ends as soon as any message, paint or due timer is there to
    // take.
    Pump(q, [&] { return Take(q, &m, nullptr, 0, 0, false, routed); });
    return TRUE;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

SHORT WINAPI GetKeyState(int key) try {
    if (key < 0 || key > 255) return 0;
    ThreadQueue& q = CurrentQueue();
    std::lock_guard<std::mutex> guard(q.mutex);
    uint8_t k = q.state.keys[static_cast<size_t>(key)];
    // Bit 0x80 becomes 0x8000 (down) and bit 0x01 stays (toggled): 0x81 gives 0x8001, negative as
    // a SHORT.
    return static_cast<SHORT>((k & 0x80 ? 0x8000 : 0) | (k & 0x01));
} catch (...) {
    return vyx::kernel32::Failed(SHORT(0));
}

BOOL WINAPI InSendMessage(void) try {
    ThreadQueue& q = CurrentQueue();
    std::lock_guard<std::mutex> guard(q.mutex);
    // The depth counts nested serving, so this stays true until the outermost sent message is
    // done.
    return q.servingDepth > 0;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

LRESULT WINAPI DispatchMessageA(const MSG* msg) try {
    if (!msg) return 0;
    if (msg->message == WM_TIMER && msg->lParam) {
        // Only a procedure of one of the thread's timers is called.
        auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        ThreadQueue& q = CurrentQueue();
        bool known = false;
        {
            std::lock_guard<std::mutex> guard(q.mutex);
            // A procedure is called only when one of the thread's timers still holds it; a killed
            // timer's leftover WM_TIMER reaches nobody.
            for (const Timer& t : q.timers) known |= t.proc == proc;
        }
        // The procedure gets the current message time, not msg->time, and the timer message never
        // reaches a window procedure.
        if (known) proc(msg->hwnd, WM_TIMER, msg->wParam, MessageTime());
        return 0;
    }
    auto info = GetInfo(msg->hwnd);
    // Messages for unknown windows or windows of other threads are dropped with 0.
    if (!info || !info->OfThisThread()) return 0;
    return CallWindow(msg->hwnd, msg->message, msg->wParam, msg->lParam);
} catch (...) {
    return vyx::kernel32::Failed(LRESULT(0));
}
