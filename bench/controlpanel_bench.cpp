// The road to the Setting Manager page with real processes: from starting
// rundll32.exe on the Display properties' Settings tab to the adapter's sheet
// shown on its Setting Manager tab, after Advanced... is clicked. The figure
// is the CPU time of the control panel's process (user and system) at that
// moment, beside that of a bare CreateProcessA of a trivial program (one
// window and a message loop) at the moment its window exists.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "gamerun_machine.h"
#include "user32/harness/ui_remote.h"

namespace {

using namespace gamerun_test;
namespace ui = vyx::user32::ui;
using Clock = std::chrono::steady_clock;

bool WaitFor(const std::function<bool()>& done) {
    auto end = Clock::now() + std::chrono::seconds(30);
    while (!done()) {
        if (Clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return true;
}

// User and system CPU seconds a live process has spent.
double CpuSeconds(DWORD pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    unsigned long long user = 0, system = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) user = std::stoull(field);
        if (i == 15) system = std::stoull(field);
    }
    return double(user + system) / double(sysconf(_SC_CLK_TCK));
}

GameRunMachine* NewMachine() {
    if (!getenv("VYX_BIN_DIR")) setenv("VYX_BIN_DIR", VYX_BUILT_DIR, 1);
    auto* m = new GameRunMachine(GameRunDescription()
                                     .Install("C:\\WINDOWS\\rundll32.exe", "rundll32.exe")
                                     .Install("C:\\WINDOWS\\SYSTEM\\desk.cpl", "desk.cpl")
                                     .Install("C:\\VYXTEST\\wintest.exe", "wintest.exe"));
    return m;
}

void BM_ControlPanelToAdapterSheet(benchmark::State& state) {
    std::unique_ptr<GameRunMachine> m(NewMachine());
    if (!m->Install()) {
        state.SkipWithError("the suite did not install");
        return;
    }
    double wall = 0;
    for (auto _ : state) {
        auto begin = Clock::now();
        DWORD pid = m->Start("rundll32.exe shell32.dll,Control_RunDLL desk.cpl,,3", "wait");
        HWND display = nullptr, adapter = nullptr;
        bool shown =
            pid && WaitFor([&] {
                display = ui::FindDialog("Display Properties");
                return display && ui::ShownTab(display) == 3 && PropSheet_GetCurrentPageHwnd(display);
            });
        if (shown) ui::PostClick(GetDlgItem(PropSheet_GetCurrentPageHwnd(display), 1802));
        shown = shown && WaitFor([&] {
            adapter = ui::FindDialog("Vyx Graphics Adapter Properties");
            return adapter && ui::SwitchTab(adapter, 1);
        });
        shown = shown && WaitFor([&] {
            return ui::ShownTab(adapter) == 1 && PropSheet_GetCurrentPageHwnd(adapter);
        });
        double cpu = shown ? CpuSeconds(pid) : 0;
        wall += std::chrono::duration<double>(Clock::now() - begin).count();
        m->Kill(pid);
        if (!shown) {
            state.SkipWithError("the adapter's sheet did not show");
            break;
        }
        state.SetIterationTime(cpu);
    }
    state.counters["wall_ms"] = wall * 1e3 / double(state.iterations());
}

void BM_BareProgramStart(benchmark::State& state) {
    std::unique_ptr<GameRunMachine> m(NewMachine());
    for (auto _ : state) {
        DWORD pid = m->Start("C:\\VYXTEST\\wintest.exe windows 1");
        bool shown = pid && WaitFor([] { return FindWindowA("VyxPlain", "plain 0") != nullptr; });
        double cpu = shown ? CpuSeconds(pid) : 0;
        m->Kill(pid);
        WaitFor([] { return FindWindowA("VyxPlain", "plain 0") == nullptr; });
        if (!shown) {
            state.SkipWithError("the program's window did not show");
            break;
        }
        state.SetIterationTime(cpu);
    }
}

BENCHMARK(BM_ControlPanelToAdapterSheet)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareProgramStart)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
