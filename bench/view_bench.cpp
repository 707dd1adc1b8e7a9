// `vyxmachine view` on a private X server at 1024 x 768 x 32: what the view
// costs at rest (CPU time of its process per second of an unchanged screen),
// and how long a change on the machine's screen takes to show in the X
// window (a square filled through a screen context, then one pixel of the X
// window read until it has the new colour). Median and 99th percentile.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "testing/test_machine.h"
#include "win32.h"
#include "x_display.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Viewed {
    view_test::XServer x;
    std::unique_ptr<vyx::testing::TestMachine> machine;
    pid_t view = -1;
    unsigned long window = 0;
    Display* display = nullptr;

    Viewed() {
        if (!getenv("VYX_BIN_DIR")) setenv("VYX_BIN_DIR", VYX_BUILT_DIR, 1);
        machine = std::make_unique<vyx::testing::TestMachine>();
        DEVMODEA mode{};
        mode.dmSize = sizeof mode;
        mode.dmPelsWidth = 1024;
        mode.dmPelsHeight = 768;
        mode.dmBitsPerPel = 32;
        mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL;
        ChangeDisplaySettingsA(&mode, 0);
        HDC screen = GetDC(nullptr);  // lays the screen out at the new mode
        ReleaseDC(nullptr, screen);
        view = fork();
        if (view == 0) {
            setenv("DISPLAY", x.Display().c_str(), 1);
            std::string tool = (vyx::testing::BuiltBinaryDir() / "vyxmachine").string();
            execl(tool.c_str(), "vyxmachine", "view", static_cast<char*>(nullptr));
            _exit(127);
        }
        while (!window) {
            std::istringstream(view_test::XDoTool(x.Display(), "search --name \"^Vyx machine\"")) >> window;
            if (!window) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        display = XOpenDisplay(x.Display().c_str());
        std::this_thread::sleep_for(std::chrono::milliseconds(500));  // its first picture drawn
    }
    ~Viewed() {
        if (display) XCloseDisplay(display);
        kill(view, SIGTERM);
        waitpid(view, nullptr, 0);
    }

    // User and system time of the view's process, in clock ticks.
    long long CpuTicks() const {
        std::ifstream stat("/proc/" + std::to_string(view) + "/stat");
        std::string line;
        std::getline(stat, line);
        std::istringstream fields(line.substr(line.rfind(')') + 2));
        std::string skip;
        for (int i = 0; i < 11; ++i) fields >> skip;
        long long user = 0, system = 0;
        fields >> user >> system;
        return user + system;
    }

    uint32_t PixelAt(int x, int y) const {
        XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
        if (!image) return 0xFFFFFFFF;
        uint32_t pixel = static_cast<uint32_t>(XGetPixel(image, 0, 0)) & 0xFFFFFF;
        XDestroyImage(image);
        return pixel;
    }
};

void BM_ViewAtRest(benchmark::State& state) {
    Viewed v;
    double percent = 0;
    for (auto _ : state) {
        long long before = v.CpuTicks();
        std::this_thread::sleep_for(std::chrono::seconds(5));
        percent = 100.0 * static_cast<double>(v.CpuTicks() - before) / sysconf(_SC_CLK_TCK) / 5.0;
    }
    state.counters["cpu_percent_of_a_core"] = percent;
}

void BM_ChangeToXWindow(benchmark::State& state) {
    Viewed v;
    HDC screen = GetDC(nullptr);
    std::vector<double> us;
    int i = 0;
    for (auto _ : state) {
        COLORREF colour = (++i % 2) ? RGB(200, 30, 30) : RGB(30, 30, 200);
        uint32_t want = (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
        HBRUSH brush = CreateSolidBrush(colour);
        RECT square{100, 100, 150, 150};
        auto start = Clock::now();
        FillRect(screen, &square, brush);
        while (v.PixelAt(125, 125) != want) {
        }
        double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        DeleteObject(brush);
        state.SetIterationTime(seconds);
        us.push_back(seconds * 1e6);
    }
    ReleaseDC(nullptr, screen);
    std::sort(us.begin(), us.end());
    state.counters["median_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
}

BENCHMARK(BM_ViewAtRest)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_ChangeToXWindow)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
