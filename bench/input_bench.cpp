// From an input event given to the machine to the message arriving in the
// target window's process, beside a bare PostMessageA between the same two
// processes: both measured as a round trip (the target answers with a posted
// message), so the difference is what the input queue adds. Median and 99th
// percentile per round trip.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "testing/test_machine.h"
#include "win32.h"

namespace {

using Clock = std::chrono::steady_clock;

HWND g_answerTo = nullptr;

LRESULT CALLBACK EchoProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_MOUSEMOVE || message == WM_USER) PostMessageA(g_answerTo, WM_APP, 0, 0);
    if (message == WM_CLOSE) PostQuitMessage(0);
    return DefWindowProcA(window, message, wParam, lParam);
}

// The target process: a window under the cursor that answers every mouse
// move and every WM_USER.
int Echo(HWND answerTo) {
    g_answerTo = answerTo;
    WNDCLASSA wc{};
    wc.lpfnWndProc = EchoProc;
    wc.lpszClassName = "Echo";
    RegisterClassA(&wc);
    CreateWindowExA(0, "Echo", "Echo", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
    MSG m;
    while (GetMessageA(&m, nullptr, 0, 0)) DispatchMessageA(&m);
    return 0;
}

struct Target {
    std::unique_ptr<vyx::testing::TestMachine> machine;
    HWND self = nullptr, echo = nullptr;
    pid_t pid = -1;
    Target() {
        if (!getenv("VYX_BIN_DIR")) setenv("VYX_BIN_DIR", VYX_BUILT_DIR, 1);
        machine = std::make_unique<vyx::testing::TestMachine>();
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = "BenchAnswers";
        RegisterClassA(&wc);
        self = CreateWindowExA(0, "BenchAnswers", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
        std::string handle = std::to_string(reinterpret_cast<UINT_PTR>(self));
        pid = fork();
        if (pid == 0) {
            execl("/proc/self/exe", "input_bench", "--echo", handle.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        while (!(echo = FindWindowA("Echo", "Echo"))) Sleep(10);
    }
    ~Target() {
        PostMessageA(echo, WM_CLOSE, 0, 0);
        waitpid(pid, nullptr, 0);
        DestroyWindow(self);
    }
};

void Answer() {
    MSG m;
    GetMessageA(&m, nullptr, WM_APP, WM_APP);
}

void Report(benchmark::State& state, std::vector<double>& us) {
    if (us.empty()) return;
    std::sort(us.begin(), us.end());
    state.counters["median_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
}

template <typename Send>
void RoundTrips(benchmark::State& state, Send send) {
    Target t;
    std::vector<double> us;
    int i = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        send(t, ++i);
        Answer();
        double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        us.push_back(seconds * 1e6);
    }
    Report(state, us);
}

void BM_MouseMoveToTargetProcess(benchmark::State& state) {
    RoundTrips(state, [](Target&, int i) { SetCursorPos(10 + i % 2, 10); });
}

void BM_BarePostMessageToTargetProcess(benchmark::State& state) {
    RoundTrips(state, [](Target& t, int) { PostMessageA(t.echo, WM_USER, 0, 0); });
}

BENCHMARK(BM_MouseMoveToTargetProcess)->UseManualTime()->Iterations(2000);
BENCHMARK(BM_BarePostMessageToTargetProcess)->UseManualTime()->Iterations(2000);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--echo")
        return Echo(reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::strtoull(argv[2], nullptr, 10))));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
