// The default game list merge at growing sizes: N default games merged into
// a user list of N (half of them already there), and the upgrade of N
// setting files after one component module changed its version. Both run
// on the component stand-ins and the shipped setting-file layout.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <memory>
#include <string>

#include "machine/paths.h"
#include "merge.h"
#include "paths.h"
#include "profileseed.h"
#include "testing/host_files.h"
#include "testing/test_machine.h"

namespace {

using vyx::testing::DescriptionBuilder;
using vyx::testing::TestMachine;

// The install root; the three component modules go into its utility subfolder, and the merge below
// receives a writable copy of this string.
constexpr const char* kInstallDir = "C:\\Program Files\\Vyx";
// Holds both the shipped setting file and, in BM_MergeGameList, the default vyxsmgr.ini that is
// merged from.
constexpr const char* kDefaultDir = "C:\\Program Files\\Vyx\\Utility\\default";

// InitStatusPaths and SeedFreshProfile run only after the TestMachine is built, and the caller
// keeps the returned machine alive for the whole benchmark body.
std::unique_ptr<TestMachine> MachineWithStandIns() {
    if (!getenv("VYX_BIN_DIR")) setenv("VYX_BIN_DIR", VYX_BUILT_DIR, 1);
    DescriptionBuilder d;
    for (const char* module : {"vyxudisp.dll", "vyxut3d.dll", "vyxupage.dll"})
        d.Install(std::string(kInstallDir) + "\\utility\\" + module, module);
    d.Install(std::string(kDefaultDir) + "\\shipped.gam", "default/starfall.gam");
    auto machine = std::make_unique<TestMachine>(d);
    InitStatusPaths("");
    SeedFreshProfile();
    return machine;
}

// Resolves the Windows path to its host path and writes the text there directly. The inner call is
// qualified with vyx::testing, so it reaches the testing helper instead of recursing into this
// one.
void WriteHostFile(const std::string& windowsPath, const std::string& text) {
    vyx::machine::ResolvedPath resolved;
    vyx::machine::ResolvePath(windowsPath, resolved);
    vyx::testing::WriteHostFile(resolved.host, text);
}

// games named game<first>.exe ... with setting files vyxsm<slot>.gam or set.
std::string GameSection(int count, int first, const char* set) {
    // Key slots count from 0 while game numbers count from first. For example, GameSection(2, 5,
    // nullptr) gives Tag0=Game 5, Exe0=game5.exe, Set0=vyxsm000.gam and Tag1=Game 6,
    // Exe1=game6.exe, Set1=vyxsm001.gam.
    std::string t = "[GameSetting]\r\nSettingNum=" + std::to_string(count) + "\r\n";
    for (int i = 0; i < count; ++i) {
        std::string n = std::to_string(i);
        char own[32];
        // %03d pads to three digits and widens past 999.
        std::snprintf(own, sizeof own, "vyxsm%03d.gam", i);
        t += "Auto" + n + "=1\r\nEnable" + n + "=1\r\nTag" + n + "=Game " +
             std::to_string(first + i) + "\r\nExe" + n + "=game" + std::to_string(first + i) +
             ".exe\r\nSet" + n + "=" + (set ? set : own) + "\r\nHotKey" + n + "=A\r\nRemove" + n +
             "=0\r\n";
    }
    return t;
}

// Games 0 to games-1, each with its own setting file, no normal tags, and all four component
// versions at 1.0.
std::string UserProfile(int games) {
    return GameSection(games, 0, nullptr) +
           "[NormalSetting]\r\nSettingNum=0\r\n[Head]\r\nDisp_Ver=1.0\r\n3D_Ver=1.0\r\n"
           "Gamma_Ver=1.0\r\nVideo_Ver=1.0\r\n";
}

void BM_MergeGameList(benchmark::State& state) {
    int n = int(state.range(0));
    auto machine = MachineWithStandIns();
    // The defaults start at game n/2. With n=100 they are game50 to game149, so half of them match
    // the user's game0 to game99. Every default points at shipped.gam.
    WriteHostFile(std::string(kDefaultDir) + "\\vyxsmgr.ini", GameSection(n, n / 2, "shipped.gam"));
    for (auto _ : state) {
        // The user profile is rewritten outside the timing, so every timed merge starts from the
        // same list of n games.
        state.PauseTiming();
        WriteHostFile(ProfileFilePath(), UserProfile(n));
        state.ResumeTiming();
        std::string installDir = kInstallDir;
        // data() on the std::string gives the mutable char* the merge takes.
        if (!MergeDefaultGameList(installDir.data(), "100")) state.SkipWithError("merge failed");
    }
    state.SetComplexityN(n);
}

void BM_UpgradeSettingFiles(benchmark::State& state) {
    int n = int(state.range(0));
    auto machine = MachineWithStandIns();
    WriteHostFile(ProfileFilePath(), UserProfile(n));
    // Each of the n user games gets its own copy of shipped.gam under the name its Set key gives.
    // The format's leading backslash joins it to ProfileDirectory().
    for (int i = 0; i < n; ++i) {
        char own[32];
        std::snprintf(own, sizeof own, "\\vyxsm%03d.gam", i);
        CopyFileA((std::string(kDefaultDir) + "\\shipped.gam").c_str(),
                  (ProfileDirectory() + own).c_str(), FALSE);
    }
    HKEY key = nullptr;
    RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Software\\Vyx\\Components\\Display", 0, nullptr, 0,
                    KEY_ALL_ACCESS, nullptr, &key, nullptr);
    // The Display component's Version value is set once for all iterations.
    DWORD version = 0x00020000;
    RegSetValueExA(key, "Version", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&version),
                   sizeof version);
    RegCloseKey(key);
    for (auto _ : state) {
        state.PauseTiming();
        // Disp_Ver goes back to 1.0 before each timed upgrade, so every iteration sees the same
        // recorded version against the registry's.
        WritePrivateProfileStringA("Head", "Disp_Ver", "1.0", ProfileFilePath().c_str());
        state.ResumeTiming();
        if (!UpgradeSettingFiles(kInstallDir)) state.SkipWithError("upgrade failed");
    }
    state.SetComplexityN(n);
}

// Complexity() fits the timings over the Args, using the N set by SetComplexityN.
BENCHMARK(BM_MergeGameList)->Arg(50)->Arg(100)->Arg(250)->Arg(500)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_UpgradeSettingFiles)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
