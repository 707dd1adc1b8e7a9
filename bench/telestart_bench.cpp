// Whole runs of Telestart on a warm machine, beside a bare CreateProcessA of
// a program that ends at once. The in-process runs count the poll rounds
// (100 ms each on the machine's clock, which runs 100 times faster here, so
// a round costs 1 ms of pause) that each road needed; the process runs add
// telestart.exe's own start.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <chrono>
#include <memory>
#include <string>

#include "machine/paths.h"
#include "telestart.h"
#include "tv_machines.h"

namespace {

using namespace telestart_test;
using Clock = std::chrono::steady_clock;

constexpr int kClockScale = 100;

std::unique_ptr<TestMachine> WarmMachine(const std::string& name) {
    if (!getenv("VYX_BIN_DIR")) setenv("VYX_BIN_DIR", VYX_BUILT_DIR, 1);
    DescriptionBuilder d = name == "default" ? DescriptionBuilder() : TvMachine(name);
    auto machine = std::make_unique<TestMachine>(
        d.Set("machine", "clock_scale", std::to_string(kClockScale)));
    // The 9x machines get the suite's installation, which registers the TV page.
    if (name != "default" && name != "2000") RunBuiltProgram("vyxsetup.exe");
    return machine;
}

bool RunProcess(const std::string& program, const std::string& arguments) {
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started = {};
    std::string line = "\"" + program + "\" " + arguments;
    if (!CreateProcessA(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &started))
        return false;
    WaitForSingleObject(started.hProcess, INFINITE);
    CloseHandle(started.hProcess);
    CloseHandle(started.hThread);
    return true;
}

void BM_BareCreateProcess(benchmark::State& state) {
    auto machine = WarmMachine("default");
    std::string self = vyx::machine::WindowsPathForHost(VYX_SELF);
    for (auto _ : state)
        if (!RunProcess(self, "--trivial")) state.SkipWithError("the trivial program did not start");
}
BENCHMARK(BM_BareCreateProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

// telestart.exe as the user starts it; its dialog or message is answered
// by the default button as soon as it is up.
void BM_TelestartProcess(benchmark::State& state, const char* machineName) {
    auto machine = WarmMachine(machineName);
    RunTelestart();
    for (auto _ : state)
        if (RunTelestart() < 0) state.SkipWithError("telestart.exe did not start");
}
BENCHMARK_CAPTURE(BM_TelestartProcess, no_tv_default, "default")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_TelestartProcess, standalone_2000, "2000")->Unit(benchmark::kMillisecond)->UseRealTime();

// The same run inside the benchmark's process, with its poll rounds. The
// Display properties are closed before each run (outside the timing), so
// every run takes its whole road.
void BM_TelestartRoad(benchmark::State& state, const char* machineName) {
    auto machine = WarmMachine(machineName);
    int rounds = 0;
    for (auto _ : state) {
        Telestart telestart;
        telestart.Run();
        rounds = telestart.PollRoundsTaken();
        state.PauseTiming();
        EndProcessesOf("rundll32.exe");
        state.ResumeTiming();
    }
    state.counters["poll_rounds"] = rounds;
}
BENCHMARK_CAPTURE(BM_TelestartRoad, standalone_2000, "2000")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_TelestartRoad, display_properties_98, "98")
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK_CAPTURE(BM_TelestartRoad, display_properties_me, "me")
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK_CAPTURE(BM_TelestartRoad, display_properties_95, "95")
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--trivial") return 0;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
