#include <time.h>

#include <mutex>
#include <thread>

#include "clock.h"
#include "kernel32/entry_guard.h"
#include "machine/machine.h"
#include "win32.h"

namespace {

double Scale() {
    return vyx::machine::Current().Desc().clockScale;
}

ULONGLONG MonotonicMicroseconds() {
    struct timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return ULONGLONG(now.tv_sec) * 1000000u + ULONGLONG(now.tv_nsec) / 1000u;
}

// Ticks are the system's uptime at the machine's scale, so every process of a
// machine sees the same count. When this process moves to a machine of
// another scale, counting goes on from where it was, so it never runs back.
std::mutex g_tickMutex;
double g_scale = 0;          // scale of the current anchor; 0 before the first call
ULONGLONG g_anchorReal = 0;  // real microseconds at the anchor
double g_anchorTicks = 0;    // machine milliseconds at the anchor

}  // namespace

namespace vyx::kernel32 {

std::chrono::microseconds RealDuration(DWORD milliseconds) {
    return std::chrono::microseconds(static_cast<long long>(milliseconds * 1000.0 / Scale()));
}

}  // namespace vyx::kernel32

void WINAPI Sleep(DWORD milliseconds) try {
    if (milliseconds == INFINITE) {
        for (;;) std::this_thread::sleep_for(std::chrono::hours(24));
    }
    if (milliseconds == 0) {
        std::this_thread::yield();
        return;
    }
    std::this_thread::sleep_for(vyx::kernel32::RealDuration(milliseconds));
} catch (...) {
    vyx::kernel32::Failed();
}

DWORD WINAPI GetTickCount(void) {
    double scale = Scale();
    ULONGLONG now = MonotonicMicroseconds();
    std::lock_guard<std::mutex> guard(g_tickMutex);
    if (scale != g_scale) {
        if (g_scale != 0) g_anchorTicks += double(now - g_anchorReal) / 1000.0 * g_scale;
        g_anchorReal = g_scale != 0 ? now : 0;
        g_scale = scale;
    }
    double ticks = g_anchorTicks + double(now - g_anchorReal) / 1000.0 * g_scale;
    return static_cast<DWORD>(static_cast<ULONGLONG>(ticks));
}
