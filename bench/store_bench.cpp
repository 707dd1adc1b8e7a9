// The setting store at growing sizes: both tag lists loaded from the profile
// file, and one tag's settings captured from and loaded back through the
// component modules (the store's test modules, with N items per component).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "machine/paths.h"
#include "paths.h"
#include "profileseed.h"
#include "settingtree.h"
#include "taglist.h"
#include "testing/test_machine.h"

namespace {

using vyx::testing::DescriptionBuilder;
using vyx::testing::TestMachine;

// Removes the description's install section and installs the three store test modules under the
// utility folder in its place. The returned machine must outlive the benchmark that uses it.
std::unique_ptr<TestMachine> MachineWithComponents() {
    if (!getenv("VYX_BIN_DIR")) setenv("VYX_BIN_DIR", VYX_BUILT_DIR, 1);
    DescriptionBuilder d;
    d.RemoveSection("install");
    for (auto [name, built] : {std::pair{"vyxudisp.dll", "storefix_disp.dll"},
                               {"vyxut3d.dll", "storefix_3d.dll"},
                               {"vyxupage.dll", "storefix_page.dll"}})
        d.Install(std::string("C:\\Program Files\\Vyx\\utility\\") + name, built);
    auto machine = std::make_unique<TestMachine>(d);
    InitStatusPaths("");
    SeedFreshProfile();
    return machine;
}

// Half game tags, half normal tags, every seventh slot removed.
void WriteTagLists(int tags) {
    // Game tags are tags / 2 and normal tags the remainder, so an odd count favours normal tags:
    // tags = 5 gives 2 game and 3 normal.
    std::string t = "[GameSetting]\r\nSettingNum=" + std::to_string(tags / 2) + "\r\n";
    for (int i = 0; i < tags / 2; ++i) {
        std::string n = std::to_string(i);
        char set[32];
        // The zero-padded name turns i = 7 into vyxsm007.gam; from i = 1000 onward it grows to
        // four digits, as in vyxsm1000.gam.
        std::snprintf(set, sizeof set, "vyxsm%03d.gam", i);
        t += "Auto" + n + "=1\r\nEnable" + n + "=1\r\nTag" + n + "=Game " + n + "\r\nExe" + n +
             "=game" + n + ".exe\r\nSet" + n + "=" + set + "\r\nHotKey" + n + "=A\r\nRemove" + n +
             "=" + (i % 7 == 3 ? "1" : "0") + "\r\n";
    }
    t += "[NormalSetting]\r\nSettingNum=" + std::to_string(tags - tags / 2) + "\r\n";
    for (int i = 0; i < tags - tags / 2; ++i) {
        std::string n = std::to_string(i);
        t += "Tag" + n + "=Desk " + n + "\r\nSet" + n + "=Null\r\nRemove" + n + "=" +
             (i % 7 == 3 ? "1" : "0") + "\r\n";
    }
    vyx::machine::ResolvedPath resolved;
    vyx::machine::ResolvePath(ProfileFilePath(), resolved);
    std::ofstream(resolved.host, std::ios::binary) << t;
}

// Each of the four components gets VYX_STOREFIX_<name> = "items N", which sets the item count of
// the store's test modules. Overwriting lets a later benchmark's N replace an earlier one.
void SetItemsPerComponent(int items) {
    std::string behaviour = "items " + std::to_string(items);
    for (const char* component : {"Display", "3D", "Gamma", "Video"})
        setenv((std::string("VYX_STOREFIX_") + component).c_str(), behaviour.c_str(), 1);
}

void BM_LoadLists(benchmark::State& state) {
    auto machine = MachineWithComponents();
    WriteTagLists(int(state.range(0)));
    TagList list;
    for (auto _ : state) benchmark::DoNotOptimize(list.LoadLists());
    // Counts the tags held after the final load, so it shows what was read, not the requested
    // size.
    state.counters["tags"] = double(list.GameTags().size() + list.NormalTags().size());
    state.SetComplexityN(state.range(0));
}

void BM_CaptureCurrentSettings(benchmark::State& state) {
    auto machine = MachineWithComponents();
    SetItemsPerComponent(int(state.range(0)));
    TagList list;
    int slot = 0;
    // When SkipWithError is called before the loop, the library runs no iterations of that
    // benchmark.
    if (!list.AddTag(false, "Bench", "", true, &slot)) state.SkipWithError("cannot add the tag");
    std::string device = CurrentDeviceName();
    for (auto _ : state) benchmark::DoNotOptimize(list.CaptureCurrentSettings(device.c_str(), false, slot));
    state.SetComplexityN(state.range(0));
}

void BM_LoadTagSettings(benchmark::State& state) {
    auto machine = MachineWithComponents();
    SetItemsPerComponent(int(state.range(0)));
    TagList list;
    int slot = 0;
    if (!list.AddTag(false, "Bench", "", true, &slot)) state.SkipWithError("cannot add the tag");
    // One capture is done before timing so the tag has settings to load; each iteration then loads
    // the same stored settings.
    list.CaptureCurrentSettings(CurrentDeviceName().c_str(), false, slot);
    for (auto _ : state) benchmark::DoNotOptimize(list.LoadTagSettings(false, slot));
    state.SetComplexityN(state.range(0));
}

// The store's tree writer alone: one component section of N items (every
// fifth a group of four) written into a fresh setting file.
void BM_WriteSettingTree(benchmark::State& state) {
    // Node i holds the text of i * 3. When i is a multiple of 5 and more than four items remain,
    // it also gets children i+1 to i+4, holding 1 to 4, and i jumps past them. With items = 12,
    // nodes 0 and 5 become groups, while 10 and 11 stay plain because 12 − 10 is not more than 4;
    // each identifier from 0 to items − 1 is used exactly once.
    auto machine = MachineWithComponents();
    int items = int(state.range(0));
    SettingNode root;
    SettingNode** link = &root.firstChild;
    // Pointer-to-pointer linking appends each new node after the last one without a separate tail
    // variable.
    for (int i = 0; i < items; ++i, link = &(*link)->nextSibling) {
        *link = new SettingNode;
        (*link)->identifier = i;
        SettingNode::SetText((*link)->value, std::to_string(i * 3).c_str());
        if (i % 5 == 0 && items - i > 4) {
            SettingNode** leaf = &(*link)->firstChild;
            for (int j = 1; j <= 4; ++j, leaf = &(*leaf)->nextSibling) {
                *leaf = new SettingNode;
                (*leaf)->identifier = i + j;
                SettingNode::SetText((*leaf)->value, std::to_string(j).c_str());
            }
            i += 4;
        }
    }
    std::string file = ProfileDirectory() + "\\vyxsm000.gam";
    for (auto _ : state) {
        // The file is deleted outside the timing, so each timed write starts with no file present.
        state.PauseTiming();
        DeleteFileA(file.c_str());
        state.ResumeTiming();
        if (!WriteComponentSection(&root, "Display", file.c_str()))
            state.SkipWithError("cannot write the tree");
    }
    FreeSettingTree(root.firstChild);
    // Cleared after freeing, so root keeps no pointer to the freed nodes.
    root.firstChild = nullptr;
    // kIsRate divides the total item count by the elapsed time, and kInvert turns that into time
    // per item. For example, 1000 items over 100 iterations taking 1 s give 100000 per second,
    // reported as 10 µs per item.
    state.counters["per_item"] = benchmark::Counter(double(items) * double(state.iterations()),
                                                    benchmark::Counter::kIsRate |
                                                        benchmark::Counter::kInvert);
    state.SetComplexityN(items);
}

BENCHMARK(BM_LoadLists)->Arg(10)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_CaptureCurrentSettings)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_LoadTagSettings)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_WriteSettingTree)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
