// Profile files as the Setting Manager uses them: the tag lists read back key by
// key in the order the list loader reads them, and a component's setting tree
// written key by key in the order the tree writer writes it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "machine/file_changes.h"
#include "testing/test_machine.h"
#include "win32.h"

namespace {

constexpr const char* kProfile = "C:\\WINDOWS\\VYXSM1234\\vyxsmgr.ini";
constexpr const char* kSettingFile = "C:\\WINDOWS\\VYXSM1234\\vyxsm000.gam";
constexpr int kNormalTags = 10;

std::string Key(const char* word, int slot) { return word + std::to_string(slot); }

// A profile in the layout of the tag lists, keys in the order tags add them.
std::string TagListProfile(int games) {
    std::string t = "[Head]\r\nDisp_Ver=1.0\r\n3D_Ver=1.0\r\nGamma_Ver=1.0\r\nVideo_Ver=1.0\r\n";
    t += "[GameSetting]\r\nSettingNum=" + std::to_string(games) + "\r\n";
    for (int i = 0; i < games; ++i) {
        char set[32];
        std::snprintf(set, sizeof set, "vyxsm%03d.gam", i);
        t += Key("Auto", i) + "=1\r\n" + Key("Enable", i) + "=1\r\n" + Key("Tag", i) + "=Game " +
             std::to_string(i) + "\r\n" + Key("Exe", i) + "=game" + std::to_string(i) +
             ".exe\r\n" + Key("Set", i) + "=" + set + "\r\n" + Key("HotKey", i) + "=A\r\n" +
             Key("Remove", i) + "=" + (i % 7 == 3 ? "1" : "0") + "\r\n";
    }
    t += "[NormalSetting]\r\nSettingNum=" + std::to_string(kNormalTags) + "\r\n";
    for (int i = 0; i < kNormalTags; ++i)
        t += Key("Tag", i) + "=Desk " + std::to_string(i) + "\r\n" + Key("Set", i) + "=Null\r\n" +
             Key("Remove", i) + "=0\r\n";
    return t;
}

struct Setup {
    vyx::testing::TestMachine machine;
    std::filesystem::path host;
    Setup() : host(machine.HostPathOnC("WINDOWS/VYXSM1234/vyxsmgr.ini")) {
        std::filesystem::create_directories(host.parent_path());
    }
};

int ReadInt(const char* section, const std::string& key) {
    return int(GetPrivateProfileIntA(section, key.c_str(), -1, kProfile));
}

void ReadString(const char* section, const std::string& key) {
    char buffer[256];
    GetPrivateProfileStringA(section, key.c_str(), "Error", buffer, sizeof buffer, kProfile);
    benchmark::DoNotOptimize(buffer);
}

// The reads of loading both lists; returns how many keys it read.
int LoadLists() {
    int keys = 0;
    int games = ReadInt("GameSetting", "SettingNum");
    ++keys;
    for (int i = 0; i < games; ++i) {
        ++keys;
        if (ReadInt("GameSetting", Key("Remove", i)) != 0) continue;
        ReadInt("GameSetting", Key("Auto", i));
        ReadInt("GameSetting", Key("Enable", i));
        for (const char* word : {"Tag", "Exe", "Set", "HotKey"}) ReadString("GameSetting", Key(word, i));
        keys += 6;
    }
    int normals = ReadInt("NormalSetting", "SettingNum");
    ++keys;
    for (int i = 0; i < normals; ++i) {
        ReadInt("NormalSetting", Key("Remove", i));
        ReadString("NormalSetting", Key("Tag", i));
        ReadString("NormalSetting", Key("Set", i));
        keys += 3;
    }
    return keys;
}

void BM_LoadTagLists(benchmark::State& state) {
    Setup s;
    std::ofstream(s.host, std::ios::binary) << TagListProfile(int(state.range(0)));
    int keys = 0;
    for (auto _ : state) keys = LoadLists();
    state.counters["keys"] = keys;
    state.counters["per_key"] = benchmark::Counter(double(keys) * double(state.iterations()),
                                                   benchmark::Counter::kIsRate |
                                                       benchmark::Counter::kInvert);
}
BENCHMARK(BM_LoadTagLists)->Arg(10)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

// What one reader pays once after another process changed the file: the
// whole file is read and indexed again.
void BM_FirstReadAfterChange(benchmark::State& state) {
    Setup s;
    auto fresh = s.host.parent_path() / "fresh.ini";
    std::string text = TagListProfile(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        std::ofstream(fresh, std::ios::binary) << text;
        std::filesystem::rename(fresh, s.host);
        vyx::machine::NoteFileChange();  // as the machine's own file functions say it
        state.ResumeTiming();
        benchmark::DoNotOptimize(ReadInt("GameSetting", "SettingNum"));
    }
}
BENCHMARK(BM_FirstReadAfterChange)->Arg(10)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

// A component tree: top-level items, every fifth one a group of four leaves.
struct Node {
    int id;
    std::string value;
    int next = -1;
    int child = -1;
};

std::vector<Node> SettingTree(int items) {
    std::vector<Node> nodes;
    int previousTop = -1;
    while (int(nodes.size()) < items) {
        int top = int(nodes.size());
        nodes.push_back({top, std::to_string(top * 3)});
        if (previousTop >= 0) nodes[previousTop].next = top;
        previousTop = top;
        if (top % 5 == 0 && items - top > 4) {
            for (int leaf = 1; leaf <= 4; ++leaf) {
                nodes.push_back({top + leaf, std::to_string(leaf)});
                if (leaf == 1) nodes[top].child = top + 1;
                else nodes[top + leaf - 1].next = top + leaf;
            }
        }
    }
    return nodes;
}

int WriteKey(const std::string& base, const char* suffix, const std::string& value) {
    return WritePrivateProfileStringA("Display", (base + suffix).c_str(), value.c_str(),
                                      kSettingFile);
}

// The tree writer's order: a node's keys, then its next sibling, then its child.
int WriteSettingTree(const std::vector<Node>& nodes, int n, int a, int b, const std::string& p) {
    const Node& node = nodes[n];
    std::string k = p + std::to_string(a) + std::to_string(b);
    WriteKey(k, "C", node.child >= 0 ? "1" : "0");
    WriteKey(k, "Nx", node.next >= 0 ? "1" : "0");
    WriteKey(k, "ID", std::to_string(node.id));
    int keys = 3;
    if (node.child < 0) {
        WriteKey(k, "V", node.value);
        ++keys;
    }
    if (node.next >= 0) keys += WriteSettingTree(nodes, node.next, a + 1, b, p);
    if (node.child >= 0) keys += WriteSettingTree(nodes, node.child, a, b + 1, k + "00");
    return keys;
}

// A tree written one profile key at a time, each write rewriting the file:
// what the store's tree writer cost before it wrote a section at once
// (store_bench's BM_WriteSettingTree), kept to compare with.
void BM_WriteTreeKeyByKey(benchmark::State& state) {
    Setup s;
    auto host = s.host.parent_path() / "vyxsm000.gam";
    std::vector<Node> nodes = SettingTree(int(state.range(0)));
    int keys = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(host);
        state.ResumeTiming();
        WriteKey("000", "V", "x");
        WriteKey("000", "ID", "7");
        keys = 2 + WriteSettingTree(nodes, 0, 1, 1, "0");
    }
    state.counters["keys"] = keys;
    state.counters["file_bytes"] = double(std::filesystem::file_size(host));
    state.counters["per_key"] = benchmark::Counter(double(keys) * double(state.iterations()),
                                                   benchmark::Counter::kIsRate |
                                                       benchmark::Counter::kInvert);
}
BENCHMARK(BM_WriteTreeKeyByKey)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// One key written into a profile of 100 game slots, against the floor: the
// same file's bytes rewritten in place (open, write, close) in the same run.
void BM_WriteKeyInto100Slots(benchmark::State& state) {
    Setup s;
    std::ofstream(s.host, std::ios::binary) << TagListProfile(100);
    int n = 0;
    for (auto _ : state) {
        std::string value = "Game " + std::to_string(n++ % 10);
        WritePrivateProfileStringA("GameSetting", "Tag50", value.c_str(), kProfile);
    }
}
BENCHMARK(BM_WriteKeyInto100Slots)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_InPlaceRewriteOf100Slots(benchmark::State& state) {
    Setup s;
    const std::string bytes = TagListProfile(100);
    std::ofstream(s.host, std::ios::binary) << bytes;
    for (auto _ : state) {
        int fd = open(s.host.c_str(), O_WRONLY | O_CLOEXEC);
        benchmark::DoNotOptimize(pwrite(fd, bytes.data(), bytes.size(), 0));
        close(fd);
    }
}
BENCHMARK(BM_InPlaceRewriteOf100Slots)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
