/*
 * Keeps one message queue per thread, registered by thread ID as a weak reference and closed when
 * the thread ends. Messages arrive from local callers, or from other processes through FilePacket,
 * as posted messages, input, sent messages, replies, paint notes or actions. Pump serves sent
 * messages before checking its caller's condition, so a thread blocked waiting still answers calls
 * made to it. Replies go back either by waking the local sender's condition variable or as a Reply
 * packet carrying any marshalled payload.
 */
#include "message_queue.h"

#include <atomic>
#include <unordered_map>

#include "machine/locked_table.h"
#include "machine/machine.h"
#include "marshal.h"
#include "transport.h"
#include "user32/windows/local_windows.h"
#include "user32/windows/window_store.h"

namespace vyx::user32 {
namespace {

using QueueTable = machine::LockedTable<std::unordered_map<uint32_t, std::weak_ptr<ThreadQueue>>>;

// The table is allocated once and never deleted, so QueueHolder destructors that run at thread
// exit can still reach it.
QueueTable& Queues() {
    static QueueTable* table = new QueueTable;
    return *table;
}

// Closes the thread's queue when the thread ends.
struct QueueHolder {
    std::shared_ptr<ThreadQueue> queue;
    // The queue is closed first, which answers its waiting senders with 0, and then it leaves the
    // registry.
    ~QueueHolder() {
        if (!queue) return;
        queue->Close();
        std::lock_guard<std::mutex> guard(Queues().mutex);
        Queues().entries.erase(queue->Tid());
    }
};

thread_local QueueHolder t_queue;

void Answer(SentMessage& m, LRESULT result, const std::string& replyPayload) {
    // A local sender is woken under its own queue's mutex. A remote sender gets a Reply packet. A
    // message with neither, such as a rejected action, gets no answer.
    if (m.localReply) {
        auto& sender = *m.localReply->sender;
        std::lock_guard<std::mutex> guard(sender.mutex);
        m.localReply->done = true;
        m.localReply->result = result;
        sender.cv.notify_all();
    } else if (m.replyPid) {
        transport::Packet p{transport::Kind::Reply, m.replyTid, SelfPid(), SelfTid(), m.seq,
                            FromHwnd(m.hwnd), m.message, 0, 0, result};
        transport::SendPacket(m.replyPid, p, replyPayload);
    }
}

void Serve(ThreadQueue& q, SentMessage& m) {
    // Actions return nothing and change no serving depth.
    if (m.action) {
        m.action();
        return;
    }
    std::string replyPayload;
    {
        std::lock_guard<std::mutex> guard(q.mutex);
        // servingDepth counts window calls in progress, including nested ones made while a Pump
        // runs inside a window procedure.
        ++q.servingDepth;
    }
    LRESULT result = m.fromOtherProcess
                         ? ServeCarried(m.hwnd, m.message, m.wParam, m.lParam, m.payload, replyPayload)
                         : CallWindow(m.hwnd, m.message, m.wParam, m.lParam);
    {
        std::lock_guard<std::mutex> guard(q.mutex);
        --q.servingDepth;
    }
    Answer(m, result, replyPayload);
}

Clock::time_point NextTimerDue(const ThreadQueue& q) {
    // With no timers this stays at max, which lets Pump wait with no timeout.
    Clock::time_point next = Clock::time_point::max();
    for (const Timer& t : q.timers) next = std::min(next, t.due);
    return next;
}

}  // namespace

bool ThreadQueue::Post(const MSG& msg) {
    std::lock_guard<std::mutex> guard(mutex);
    if (closed) return false;
    posted.push_back(msg);
    cv.notify_all();
    return true;
}

bool ThreadQueue::PostInput(const MSG& event) {
    std::lock_guard<std::mutex> guard(mutex);
    if (closed) return false;
    // A mouse move for the same window as the last queued move replaces it, so two quick moves
    // leave only the newer position.
    if (event.message == WM_MOUSEMOVE && !input.empty() && input.back().message == WM_MOUSEMOVE &&
        input.back().hwnd == event.hwnd)
        input.back() = event;
    else
        input.push_back(event);
    cv.notify_all();
    return true;
}

bool ThreadQueue::Send(SentMessage message) {
    {
        std::lock_guard<std::mutex> guard(mutex);
        if (!closed) {
            sent.push_back(std::move(message));
            cv.notify_all();
            return true;
        }
    }
    // A closed queue answers 0 at once, so the sender does not wait for a reply that will never
    // come.
    Answer(message, 0, {});
    return false;
}

void ThreadQueue::NotePaint() {
    std::lock_guard<std::mutex> guard(mutex);
    paintDue = true;
    cv.notify_all();
}

void ThreadQueue::DeliverReply(uint64_t seq, LRESULT result, std::string payload) {
    std::lock_guard<std::mutex> guard(mutex);
    auto it = replies.find(seq);
    if (it == replies.end()) return;  // the sender gave up waiting
    it->second = RemoteReply{true, result, std::move(payload)};
    cv.notify_all();
}

void ThreadQueue::Close() {
    std::deque<SentMessage> unanswered;
    {
        std::lock_guard<std::mutex> guard(mutex);
        closed = true;
        // The waiting messages are taken under the lock, but they are answered after it is
        // released.
        unanswered.swap(sent);
    }
    for (SentMessage& m : unanswered) Answer(m, 0, {});
}

std::shared_ptr<ThreadQueue> CurrentQueueShared() {
    if (!t_queue.queue) {
        // The queue is created on first use and registered under this thread's ID. The receiver is
        // ensured on every call.
        t_queue.queue = std::make_shared<ThreadQueue>(SelfTid());
        std::lock_guard<std::mutex> guard(Queues().mutex);
        Queues().entries[SelfTid()] = t_queue.queue;
    }
    transport::EnsureReceiver();
    return t_queue.queue;
}

ThreadQueue& CurrentQueue() { return *CurrentQueueShared(); }

std::shared_ptr<ThreadQueue> FindQueue(uint32_t tid) {
    std::lock_guard<std::mutex> guard(Queues().mutex);
    auto it = Queues().entries.find(tid);
    // lock() yields null once the owning thread has dropped the queue.
    return it == Queues().entries.end() ? nullptr : it->second.lock();
}

bool Pump(ThreadQueue& q, const std::function<bool()>& ready, Clock::time_point deadline,
          const std::function<bool()>& abandon) {
    constexpr auto kAbandonCheck = std::chrono::milliseconds(20);
    std::unique_lock<std::mutex> lock(q.mutex);
    for (;;) {
        // Each sent message is served with the lock released, and the loop then rechecks from the
        // top. Only an empty `sent` list lets `ready` decide.
        if (!q.sent.empty()) {
            SentMessage m = std::move(q.sent.front());
            q.sent.pop_front();
            lock.unlock();
            Serve(q, m);
            lock.lock();
            continue;
        }
        if (ready()) return true;
        Clock::time_point now = Clock::now();
        if (now >= deadline) return false;
        Clock::time_point wake = std::min(deadline, NextTimerDue(q));
        // With an `abandon` check, the wait is capped at 20 ms so that check runs regularly.
        if (abandon) wake = std::min(wake, now + kAbandonCheck);
        if (wake == Clock::time_point::max()) q.cv.wait(lock);
        else q.cv.wait_until(lock, wake);
        // The check is skipped while sent messages wait. Giving up fails only if the condition is
        // still not met.
        if (abandon && q.sent.empty()) {
            lock.unlock();
            bool give_up = abandon();
            lock.lock();
            if (give_up && !ready()) return false;
        }
    }
}

namespace {
// This holds the callback that RunIdleWork calls; null means there is no idle work.
std::atomic<IdleWork> g_idleWork{nullptr};
}  // namespace

void SetIdleWork(IdleWork work) { g_idleWork = work; }

bool RunIdleWork() {
    IdleWork work = g_idleWork;
    return work && work();
}

bool RunOnThread(uint32_t tid, std::function<void()> action) {
    auto q = FindQueue(tid);
    if (!q) return false;
    SentMessage m;
    m.action = std::move(action);
    return q->Send(std::move(m));
}

DWORD MessageTime() {
    static const Clock::time_point start = Clock::now();
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    // Milliseconds since the first call, multiplied by the machine's clock scale.
    return static_cast<DWORD>(ms * machine::Current().Desc().clockScale);
}

namespace transport {

void FilePacket(const Packet& p, std::string payload) {
    std::shared_ptr<ThreadQueue> q = FindQueue(p.targetTid);
    switch (p.kind) {
    case Kind::Post:
        if (q) q->Post(MSG{ToHwnd(p.hwnd), p.message, p.wParam, p.lParam, MessageTime(), {0, 0}});
        break;
    case Kind::Send: {
        SentMessage m;
        m.hwnd = ToHwnd(p.hwnd);
        m.message = p.message;
        m.wParam = p.wParam;
        m.lParam = p.lParam;
        m.fromOtherProcess = true;
        m.payload = std::move(payload);
        m.replyPid = p.srcPid;
        m.replyTid = p.srcTid;
        m.seq = p.seq;
        if (q) q->Send(std::move(m));
        else SendPacket(p.srcPid, Packet{Kind::Reply, p.srcTid, SelfPid(), 0, p.seq, p.hwnd, p.message, 0, 0, 0});
        break;
    }
    case Kind::Reply:
        if (q) q->DeliverReply(p.seq, p.result, std::move(payload));
        break;
    case Kind::Input:
        if (q) q->PostInput(MSG{ToHwnd(p.hwnd), p.message, p.wParam, p.lParam, static_cast<DWORD>(p.result),
                                {static_cast<LONG>(p.seq >> 32), static_cast<LONG>(p.seq & 0xFFFFFFFF)}});
        break;
    case Kind::Paint:
        if (q) q->NotePaint();
        break;
    case Kind::Activation: {
        HWND window = ToHwnd(p.hwnd), other = ToHwnd(static_cast<uint32_t>(p.wParam));
        bool gain = p.message != 0;
        auto otherTid = static_cast<uint32_t>(p.lParam);
        // A nonzero message means gain. wParam names the other window and lParam its thread, and
        // the change runs on the target thread.
        RunOnThread(p.targetTid, [=] { ChangeActivation(window, gain, other, otherTid); });
        break;
    }
    case Kind::Wake:
        // A Wake packet carries nothing to file.
        break;
    }
}

}  // namespace transport

}  // namespace vyx::user32
