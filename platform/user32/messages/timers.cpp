// Timers of a thread. A due timer shows as WM_TIMER when the thread looks for
// messages (see messages.cpp); intervals run on the machine's scaled clock.
#include <algorithm>

#include "kernel32/entry_guard.h"
#include "machine/machine.h"
#include "message_queue.h"
#include "user32/windows/window_internal.h"

namespace vyx::user32 {
namespace {

// Identifiers of timers without a window start high, clear of the small
// numbers programs give their window timers.
constexpr UINT_PTR kFirstThreadTimerId = 0x7F00;

Clock::duration Scaled(UINT elapse) {
    double scale = machine::Current().Desc().clockScale;
    if (scale <= 0) scale = 1;
    auto interval = std::chrono::duration<double, std::milli>(std::max<UINT>(elapse, 1) / scale);
    return std::chrono::duration_cast<Clock::duration>(interval);
}

}  // namespace
}  // namespace vyx::user32

using namespace vyx::user32;

UINT_PTR WINAPI SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC proc) try {
    if (window) {
        auto info = GetInfo(window);
        if (!info) return 0;
        if (!info->OfThisThread()) {
            SetLastError(ERROR_ACCESS_DENIED);
            return 0;
        }
    }
    ThreadQueue& q = CurrentQueue();
    std::lock_guard<std::mutex> guard(q.mutex);
    if (!window) {
        id = kFirstThreadTimerId;
        while (std::any_of(q.timers.begin(), q.timers.end(),
                           [&](const Timer& t) { return !t.hwnd && t.id == id; }))
            ++id;
    }
    Timer timer{window, id, proc, Scaled(elapse), Clock::now() + Scaled(elapse)};
    auto same = std::find_if(q.timers.begin(), q.timers.end(),
                             [&](const Timer& t) { return t.hwnd == window && t.id == id; });
    if (same != q.timers.end()) *same = timer;
    else q.timers.push_back(timer);
    q.cv.notify_all();
    return window && id == 0 ? 1 : id;
} catch (...) {
    return vyx::kernel32::Failed(UINT_PTR(0));
}

// WM_TIMER messages of the timer already posted stay; due ones stop.
BOOL WINAPI KillTimer(HWND window, UINT_PTR id) try {
    ThreadQueue& q = CurrentQueue();
    std::lock_guard<std::mutex> guard(q.mutex);
    auto before = q.timers.size();
    std::erase_if(q.timers, [&](const Timer& t) { return t.hwnd == window && t.id == id; });
    return q.timers.size() != before;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}
