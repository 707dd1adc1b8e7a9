// Repainting a dialog-like window of twenty controls: invalidate it and run
// the message loop until everything is painted, at 32, 16 and 8 bits per pixel;
// beside it, a plain copy of as many bytes as the window covers on screen.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "testing/screen.h"
#include "testing/test_machine.h"
#include "win32.h"

namespace {

// The window size; BM_CopyOfTheSameBytes sizes its buffers from it too.
constexpr int kWidth = 400, kHeight = 260;

// Global so the machine outlives MakeDialog; the benchmark resets it after destroying the window.
std::unique_ptr<vyx::testing::TestMachine> g_machine;

HWND MakeDialog(int bits) {
    if (!getenv("VYX_BIN_DIR")) setenv("VYX_BIN_DIR", VYX_BUILT_DIR, 1);
    // The previous depth's machine is destroyed before the next one is built, so only one machine
    // exists at a time.
    g_machine.reset();
    g_machine = std::make_unique<vyx::testing::TestMachine>(vyx::testing::AtDepth(bits));
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "BenchDialog";
    // The system-colour index plus one is the Win32 convention for a class background brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1);
    RegisterClassA(&wc);
    HWND dialog = CreateWindowExA(WS_EX_DLGMODALFRAME, "BenchDialog", "Bench",
                                  WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 10, 10, kWidth,
                                  kHeight, nullptr, nullptr, nullptr, nullptr);
    // Twenty controls; each entry's style is combined with WS_CHILD | WS_VISIBLE when it is
    // created.
    struct Control {
        const char* cls;
        const char* text;
        DWORD style;
        int x, y, cx, cy;
    } controls[] = {
        {"Button", "Group", BS_GROUPBOX, 5, 5, 150, 90},
        {"Button", "One", BS_AUTORADIOBUTTON, 12, 20, 100, 16},
        {"Button", "Two", BS_AUTORADIOBUTTON, 12, 40, 100, 16},
        {"Button", "Check", BS_AUTOCHECKBOX, 12, 60, 100, 16},
        {"Static", "Name:", SS_LEFT, 5, 105, 50, 16},
        {"Edit", "text", ES_LEFT | WS_BORDER, 60, 102, 100, 22},
        {"Static", "Right", SS_RIGHT | SS_SUNKEN, 170, 10, 100, 20},
        {"Button", "OK", BS_DEFPUSHBUTTON, 200, 100, 75, 23},
        {"Button", "Cancel", BS_PUSHBUTTON, 200, 130, 75, 23},
        {"Button", "Help", BS_PUSHBUTTON | WS_DISABLED, 5, 130, 75, 23},
        {"Button", "Options", BS_GROUPBOX, 5, 160, 270, 60},
        {"Button", "Three", BS_AUTORADIOBUTTON, 12, 175, 80, 16},
        {"Button", "Four", BS_AUTORADIOBUTTON, 12, 195, 80, 16},
        {"Button", "Dither", BS_AUTOCHECKBOX, 100, 175, 80, 16},
        {"Button", "Smooth", BS_AUTOCHECKBOX, 100, 195, 80, 16},
        {"Static", "Refresh rate of the monitor", SS_LEFT, 170, 40, 110, 32},
        {"Edit", "75", ES_LEFT | WS_BORDER, 190, 175, 60, 22},
        {"Static", "Centred", SS_CENTER | SS_SUNKEN, 290, 40, 90, 20},
        {"Edit", "a longer line of text", ES_LEFT | WS_BORDER | ES_READONLY, 290, 10, 90, 22},
        {"Button", "Apply", BS_PUSHBUTTON, 290, 100, 75, 23},
    };
    // All controls are children of the dialog, so one invalidation with erase repaints them all.
    for (const Control& c : controls)
        CreateWindowExA(0, c.cls, c.text, WS_CHILD | WS_VISIBLE | c.style, c.x, c.y, c.cx, c.cy,
                        dialog, nullptr, nullptr, nullptr);
    return dialog;
}

void BM_RepaintDialogOfTwentyControls(benchmark::State& state) {
    // state.range(0) is the bits per pixel the machine is built at.
    HWND dialog = MakeDialog(static_cast<int>(state.range(0)));
    // The initial creation paints are pumped before the loop so they are not timed.
    vyx::testing::PumpMessages();
    for (auto _ : state) {
        // TRUE erases the background as well, so each iteration paints the class brush and every
        // control.
        InvalidateRect(dialog, nullptr, TRUE);
        vyx::testing::PumpMessages();
    }
    DestroyWindow(dialog);
    // The machine goes only after its window is destroyed.
    g_machine.reset();
}
BENCHMARK(BM_RepaintDialogOfTwentyControls)->Arg(32)->Arg(16)->Arg(8)->Unit(benchmark::kMicrosecond);

// The same number of bytes as the window takes on the screen, copied plainly.
void BM_CopyOfTheSameBytes(benchmark::State& state) {
    // For example, 400 × 260 × 32 / 8 = 416000 bytes; 16 bits gives 208000 and 8 bits gives
    // 104000.
    size_t bytes = size_t(kWidth) * kHeight * size_t(state.range(0)) / 8;
    std::vector<char> from(bytes, 1), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        // Keeps the copy's result observable so the memcpy is not removed.
        benchmark::DoNotOptimize(to.data());
    }
}
BENCHMARK(BM_CopyOfTheSameBytes)->Arg(32)->Arg(16)->Arg(8)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
