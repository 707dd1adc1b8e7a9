// The Setting Manager page: opening it (WM_INITDIALOG to its first paint
// done) with 10, 100 and 1000 tags, beside filling a bare list view with as
// many rows and painting it; and selecting another tag of the default
// machine's four components (load, value view refilled, repaint).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <memory>
#include <string>

#include "page_machine.h"
#include "paths.h"
#include "taglist.h"
#include "testing/screen.h"

namespace {

using namespace page_test;

// VYX_BIN_DIR is set to the built directory only when the environment does not already give one.
std::unique_ptr<PageMachine> Machine() {
    if (!getenv("VYX_BIN_DIR")) setenv("VYX_BIN_DIR", VYX_BUILT_DIR, 1);
    return std::make_unique<PageMachine>();
}

// `tags` normal tags, each holding the current settings. False when they
// cannot be made.
bool WriteTags(int tags) {
    // Builds the double-NUL-terminated block that WritePrivateProfileSectionA takes. For tags=1 it
    // is "SettingNum=1\0Tag0=Desk 0000\0Set0=vyxsm000.nor\0Remove0=0\0\0".
    std::string section = "SettingNum=" + std::to_string(tags);
    section.push_back('\0');
    for (int i = 0; i < tags; ++i) {
        char keys[96];
        int n = std::snprintf(keys, sizeof keys, "Tag%d=Desk %04d", i, i);
        // The +1 keeps the NUL that snprintf wrote after each key.
        section.append(keys, size_t(n) + 1);
        n = std::snprintf(keys, sizeof keys, "Set%d=vyxsm%03d.nor", i, i);
        section.append(keys, size_t(n) + 1);
        n = std::snprintf(keys, sizeof keys, "Remove%d=0", i);
        section.append(keys, size_t(n) + 1);
    }
    section.push_back('\0');
    if (!WritePrivateProfileSectionA("NormalSetting", section.c_str(), ProfileFilePath().c_str()))
        return false;
    // Reading the list back confirms that the section write produced exactly `tags` normal tags.
    TagList list;
    if (list.NormalTags().size() != size_t(tags)) return false;
    list.CaptureCurrentSettings(CurrentDeviceName().c_str(), false, 0);
    // The copies come from vyxsm000.nor; if the capture left no such file, CopyFileA fails and
    // WriteTags returns false.
    std::string first = ProfileDirectory() + "\\vyxsm000.nor";
    // Starts at 1 because 000 is the source; with zero or one tag, no copy is made.
    for (int i = 1; i < tags; ++i) {
        char set[32];
        std::snprintf(set, sizeof set, "\\vyxsm%03d.nor", i);
        if (!CopyFileA(first.c_str(), (ProfileDirectory() + set).c_str(), FALSE)) return false;
    }
    return true;
}

void BM_OpenPage(benchmark::State& state) {
    auto m = Machine();
    if (!WriteTags(int(state.range(0)))) {
        state.SkipWithError("cannot write the tags");
        return;
    }
    for (auto _ : state) {
        // Only construction is timed; reading Rows() and destroying the page happen while timing
        // is paused.
        auto page = std::make_unique<OpenPage>();  // made, shown and painted
        state.PauseTiming();
        size_t rows = page->Rows().size();
        page.reset();
        state.ResumeTiming();
        // A row count other than the tag count ends the run with that count in the error.
        if (rows != size_t(state.range(0))) {
            state.SkipWithError(("rows: " + std::to_string(rows)).c_str());
            break;
        }
    }
    state.SetComplexityN(state.range(0));
}

void BM_BareListView(benchmark::State& state) {
    auto m = Machine();
    for (auto _ : state) {
        // LVS_SORTASCENDING makes each insert place its row by text, as a sorted tag list does.
        HWND list = CreateWindowExA(0, "SysListView32", "", WS_POPUP | WS_VISIBLE | LVS_REPORT |
                                    LVS_SORTASCENDING, 0, 0, 230, 120, nullptr, nullptr, nullptr,
                                    nullptr);
        LVCOLUMNA column{};
        column.mask = LVCF_WIDTH | LVCF_TEXT;
        column.cx = 1000;
        column.pszText = const_cast<LPSTR>("TagName");
        ListView_InsertColumn(list, 0, &column);
        for (int i = 0; i < state.range(0); ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "Desk %04d", i);
            LVITEMA item{};
            item.mask = LVIF_TEXT | LVIF_PARAM;
            item.iItem = i;
            item.pszText = name;
            ListView_InsertItem(list, &item);
        }
        UpdateWindow(list);
        // Pumping after UpdateWindow lets every queued paint finish inside the timing.
        vyx::testing::PumpMessages();
        state.PauseTiming();
        DestroyWindow(list);
        // Destroy messages are pumped untimed so they don't spill into the next iteration.
        vyx::testing::PumpMessages();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

void BM_SelectTag(benchmark::State& state) {
    auto m = Machine();
    m->AddTag(false, "Arcade");
    m->AddTag(false, "Desk");
    OpenPage page;
    HWND list = page.Control(1052);
    // row alternates 1, 0, 1, … so every iteration selects the row that was not selected before.
    int row = 0;
    for (auto _ : state) {
        row = 1 - row;
        ListView_SetItemState(list, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        // Updating the sheet and pumping keeps the page's load, value refill and repaint inside
        // the timed step.
        UpdateWindow(page.Sheet());
        vyx::testing::PumpMessages();
    }
}

BENCHMARK(BM_OpenPage)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareListView)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectTag)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
