// A whole game run with real processes, from the user starting the listed
// game to the desktop's settings back: the hook stops the game, the daemon
// applies the tag and starts it again, the game ends by its timer, the
// daemon restores the desktop. The machine's clock runs 200 times faster, so
// the fixed waits of the run (two notices of 3.5 s, a one-second poll for the
// game's end, the game's own second of play) take 45 ms; what the run takes
// beyond them is its own cost. A faster clock would shorten the six seconds
// that RestoreSystem gives a game to end below the time a process takes to
// go away, and the run would stay open.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <chrono>
#include <thread>

#include "gamerun_machine.h"
#include "gameexports.h"
#include "statusvalues.h"

namespace {

using namespace gamerun_test;
using Clock = std::chrono::steady_clock;

constexpr int kClockScale = 200;
constexpr DWORD kGamePlayTime = 1000;  // machine milliseconds the restarted game runs

// The nominal waits of one run on the machine's clock: the notices of
// RestoreGame and RestoreSystem, the game's play and one poll for its end.
constexpr double kFixedWaitsMs = (2.0 * kNoticeTime + kGamePlayTime + kPollTime) / kClockScale;

// Polls often: the poll's own delay is part of the figure.
bool WaitFor(const std::function<bool()>& done) {
    auto end = Clock::now() + std::chrono::seconds(30);
    while (!done()) {
        if (Clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

void BM_WholeGameRun(benchmark::State& state) {
    if (!getenv("VYX_BIN_DIR")) setenv("VYX_BIN_DIR", VYX_BUILT_DIR, 1);
    GameRunMachine m(GameRunDescription().Set("machine", "clock_scale",
                                              std::to_string(kClockScale)));
    if (!m.Install() || m.Tool("vyxmachine", {"start"}).code != 0 ||
        !WaitFor([&] { return m.StatusNumber(kHookHandle) != 0 && m.DaemonWindow(); })) {
        state.SkipWithError("the machine did not start");
        return;
    }
    m.AddGameTag(true, true);
    m.SetGameOption("CloseAfter", kGamePlayTime);
    double total = 0;
    for (auto _ : state) {
        size_t starts = m.GameStarts().size();
        auto begin = Clock::now();
        m.Start(kGamePath);
        bool ended = WaitFor([&] {
            return m.GameStarts().size() == starts + 2 && !m.Running(kGameExe) &&
                   m.StatusText(kGameInProcess) == kNoGame && m.DisplayMode() == kDesktopMode;
        });
        double spent = std::chrono::duration<double>(Clock::now() - begin).count();
        if (!ended) {
            state.SkipWithError("the game run did not end");
            break;
        }
        state.SetIterationTime(spent);
        total += spent * 1e3;
    }
    double run = total / double(state.iterations());
    state.counters["run_ms"] = run;
    state.counters["fixed_waits_ms"] = kFixedWaitsMs;
    state.counters["beyond_waits_ms"] = run - kFixedWaitsMs;
}

BENCHMARK(BM_WholeGameRun)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
