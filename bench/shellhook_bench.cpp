// The shell hook's cost per event, as ratios to one bare process snapshot
// taken in the same run: a created window of an unlisted program with 10 to
// 5000 game tags (warm process, and the first event of a fresh process),
// and any other event.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "machine/paths.h"
#include "paths.h"
#include "profileseed.h"
#include "shellhook.h"
#include "statusvalues.h"
#include "testing/test_machine.h"

namespace {

using vyx::testing::DescriptionBuilder;
using vyx::testing::TestMachine;

// Holds the current benchmark's machine; every PrepareMachine call assigns a new one, which
// destroys the machine the previous benchmark used.
std::unique_ptr<TestMachine> g_machine;
// The window passed to ShellProc as wParam; PrepareMachine makes it anew on each machine.
HWND g_window = nullptr;

// A machine whose status key says: hook installed, no game under way.
void PrepareMachine(int gameTags) {
    // Overwrite is only reached when the variable is unset, so an exported VYX_BIN_DIR takes
    // precedence over the build-time directory.
    if (!getenv("VYX_BIN_DIR")) setenv("VYX_BIN_DIR", VYX_BUILT_DIR, 1);
    g_machine = std::make_unique<TestMachine>(DescriptionBuilder());
    InitStatusPaths("");
    SeedFreshProfile();
    HKEY key = nullptr;
    // The status key is created before any value is written so the writes below have a key to go
    // into; the handle is closed at once because only the key's existence matters here.
    RegCreateKeyA(HKEY_LOCAL_MACHINE, StatusKeyPath().c_str(), &key);
    RegCloseKey(key);
    ResetStatusValues();
    DisplayDeviceContext context;
    // A non-zero hook handle in the status values is what makes the machine read as having the
    // hook installed.
    StatusValues(context).WriteNumber(kHookHandle, 0x10001);

    // Each game tag gets seven keys; for gameTags = 2 the section holds Auto0 to Remove0, then
    // Auto1 to Remove1, with executables game0.exe and game1.exe, so the bench window's program
    // matches no entry.
    std::string t = "[GameSetting]\r\nSettingNum=" + std::to_string(gameTags) + "\r\n";
    for (int i = 0; i < gameTags; ++i) {
        std::string n = std::to_string(i);
        t += "Auto" + n + "=1\r\nEnable" + n + "=1\r\nTag" + n + "=Game " + n + "\r\nExe" + n +
             "=game" + n + ".exe\r\nSet" + n + "=vyxsm" + n + ".gam\r\nHotKey" + n +
             "=A\r\nRemove" + n + "=0\r\n";
    }
    // An empty normal section keeps both sections present while adding no normal tags.
    t += "[NormalSetting]\r\nSettingNum=0\r\n";
    vyx::machine::ResolvedPath resolved;
    vyx::machine::ResolvePath(ProfileFilePath(), resolved);
    // The machine's profile path is resolved to its host file, and that file is overwritten in
    // binary mode so the \r\n endings reach it unchanged.
    std::ofstream(resolved.host, std::ios::binary) << t;

    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "BenchWindow";
    RegisterClassA(&wc);
    g_window = CreateWindowExA(0, "BenchWindow", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                               nullptr, nullptr);
}

// The baseline the other results are read against: one full walk of a process snapshot, on a
// machine prepared the same way as the shell hook benchmarks.
void BM_BareSnapshot(benchmark::State& state) {
    PrepareMachine(10);
    for (auto _ : state) {
        HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
        PROCESSENTRY32 entry = {};
        entry.dwSize = sizeof entry;
        for (BOOL more = Process32First(snapshot, &entry); more;
             more = Process32Next(snapshot, &entry))
            benchmark::DoNotOptimize(entry.th32ProcessID);
        CloseHandle(snapshot);
    }
}

// range(0) is the game tag count, from 10 to 5000; SetComplexityN lets the library fit the
// per-event cost against it. Every iteration after the first runs in an already warm process.
void BM_ShellProcCreatedUnlisted(benchmark::State& state) {
    PrepareMachine(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(tracking::ShellProc(HSHELL_WINDOWCREATED, WPARAM(g_window), 0));
    state.SetComplexityN(state.range(0));
}

// The count of 1000 tags is fixed; only the event kind differs from the created-window case.
void BM_ShellProcOtherEvent(benchmark::State& state) {
    PrepareMachine(1000);
    for (auto _ : state)
        benchmark::DoNotOptimize(tracking::ShellProc(HSHELL_WINDOWACTIVATED, WPARAM(g_window), 0));
}

// A fresh process per iteration: this program again, run with --first-event,
// reports the wall and CPU time of its first event in microseconds. The CPU
// time tells the cost apart from waiting for a core on a busy machine.
void BM_ShellProcFirstEventOfFreshProcess(benchmark::State& state) {
    // The parent prepares the machine and writes the profile; the child reaches that same machine
    // through VYX_MACHINE set to its root.
    PrepareMachine(int(state.range(0)));
    double total = 0, totalCpu = 0;
    for (auto _ : state) {
        char command[512];
        std::snprintf(command, sizeof command, "VYX_MACHINE='%s' '%s' --first-event",
                      g_machine->Root().c_str(), VYX_SELF);
        FILE* child = popen(command, "r");
        double micros = 0, cpuMicros = 0;
        // A child that fails to start or does not print both numbers adds nothing to the totals
        // and records an iteration time of zero.
        if (child && std::fscanf(child, "%lf %lf", &micros, &cpuMicros) == 2) {
            total += micros;
            totalCpu += cpuMicros;
        }
        if (child) pclose(child);
        // With UseManualTime this reported time is the child's own measure of its first event, so
        // process start and popen costs stay out of it.
        state.SetIterationTime(micros / 1e6);
    }
    state.counters["first_event_us"] = total / double(state.iterations());
    state.counters["first_event_cpu_us"] = totalCpu / double(state.iterations());
}

// Process CPU time in microseconds; for example tv_sec = 1 and tv_nsec = 500000 give 1000500.0.
double ProcessCpuMicros() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
}

// Runs in the fresh child process and times exactly one ShellProc call, so any cost paid only on a
// process's first event falls inside the measurement. The output is wall time and CPU time, one
// decimal each, which the parent's fscanf reads.
int FirstEvent() {
    InitStatusPaths("");
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "BenchWindow";
    RegisterClassA(&wc);
    HWND window = CreateWindowExA(0, "BenchWindow", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                  nullptr, nullptr);
    auto start = std::chrono::steady_clock::now();
    double cpuStart = ProcessCpuMicros();
    tracking::ShellProc(HSHELL_WINDOWCREATED, WPARAM(window), 0);
    double cpu = ProcessCpuMicros() - cpuStart;
    auto spent = std::chrono::steady_clock::now() - start;
    std::printf("%.1f %.1f\n", std::chrono::duration<double, std::micro>(spent).count(), cpu);
    return 0;
}

BENCHMARK(BM_BareSnapshot)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShellProcCreatedUnlisted)->Arg(10)->Arg(100)->Arg(1000)->Arg(5000)
    ->Unit(benchmark::kMicrosecond)->Complexity();
BENCHMARK(BM_ShellProcOtherEvent)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShellProcFirstEventOfFreshProcess)->Arg(10)->Arg(100)->Arg(1000)->Arg(5000)
    ->UseManualTime()->Iterations(20)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // The flag is checked before benchmark::Initialize, so the child runs no benchmarks and prints
    // only its two numbers.
    if (argc == 2 && std::string(argv[1]) == "--first-event") return FirstEvent();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
