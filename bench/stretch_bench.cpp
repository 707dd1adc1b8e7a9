// A full-screen StretchBlt: a 640 x 480 bitmap of the screen's format
// stretched over the whole 1024 x 768 screen, at 32 and at 8 bits per pixel;
// beside it, a plain copy of as many bytes as the screen holds.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "testing/test_machine.h"
#include "win32.h"

namespace {

constexpr int kFromWidth = 640, kFromHeight = 480, kScreenWidth = 1024, kScreenHeight = 768;

std::unique_ptr<vyx::testing::TestMachine> MachineAt(int bits) {
    return std::make_unique<vyx::testing::TestMachine>(
        vyx::testing::DescriptionBuilder()
            .Set("screen", "width", std::to_string(kScreenWidth))
            .Set("screen", "height", std::to_string(kScreenHeight))
            .Set("screen", "bits_per_pixel", std::to_string(bits)));
}

// Bands of colour and a diagonal, so no row or column is like its neighbour.
void PaintSource(HDC dc) {
    for (int band = 0; band < 16; ++band) {
        RECT r{0, band * kFromHeight / 16, kFromWidth, (band + 1) * kFromHeight / 16};
        HBRUSH brush = CreateSolidBrush(RGB(band * 16, 255 - band * 16, (band * 97) & 255));
        FillRect(dc, &r, brush);
        DeleteObject(brush);
    }
    for (int i = 0; i < kFromHeight; ++i) SetPixel(dc, i, i, RGB(255, 255, 255));
}

void BM_StretchBltFullScreen(benchmark::State& state) {
    auto machine = MachineAt(static_cast<int>(state.range(0)));
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, kFromWidth, kFromHeight);
    HGDIOBJ old = SelectObject(memory, bitmap);
    PaintSource(memory);
    SetStretchBltMode(screen, COLORONCOLOR);
    for (auto _ : state)
        if (!StretchBlt(screen, 0, 0, kScreenWidth, kScreenHeight, memory, 0, 0, kFromWidth,
                        kFromHeight, SRCCOPY))
            state.SkipWithError("StretchBlt failed");
    state.SetBytesProcessed(int64_t(state.iterations()) * kScreenWidth * kScreenHeight *
                            state.range(0) / 8);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}
BENCHMARK(BM_StretchBltFullScreen)->Arg(32)->Arg(8)->Unit(benchmark::kMicrosecond);

void BM_CopyOfTheScreensBytes(benchmark::State& state) {
    size_t bytes = size_t(kScreenWidth) * kScreenHeight * size_t(state.range(0)) / 8;
    std::vector<char> from(bytes, 1), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
BENCHMARK(BM_CopyOfTheScreensBytes)->Arg(32)->Arg(8)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
