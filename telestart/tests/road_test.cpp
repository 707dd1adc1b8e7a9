// Runs of Telestart that end without the Display control panel: the
// messages, and the NT family's road through the component module.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "fingerprints.h"
#include "telestart.h"
#include "tv_machines.h"

namespace telestart_test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCopy = "WINDOWS/SYSTEM/__._DISPLAY1_tv.dll";

void ExpectOneMessage(const char* text, const char* title, DWORD style) {
    std::vector<Shown> boxes = MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, text);
    EXPECT_EQ(boxes[0].caption, title);
    EXPECT_EQ(boxes[0].style, style);
}

// The TV page of a dialog record: its controls are the page's.
bool IsTvPageRecord(const Shown& dialog) {
    for (int id : {273, 270, 275, 1218, 1623})
        if (!dialog.controls.count(id)) return false;
    return true;
}

TEST(TelestartRun, WithoutTvOutputTheDefaultMachineGetsTheWarning) {
    TestMachine machine;
    EXPECT_EQ(RunTelestart(), 1);
    ExpectOneMessage(kNoTvDeviceText, "Telestart", MB_OK | MB_ICONWARNING);
}

TEST(TelestartRun, Windows2000ShowsThePageFromAPerDeviceCopyAndRemovesIt) {
    TestMachine machine(TvMachine("2000"));
    // A copy left by a run that crashed is replaced, then removed.
    fs::create_directories(machine.HostPathOnC("WINDOWS/SYSTEM"));
    std::ofstream(machine.HostPathOnC(kCopy)) << "stale";
    for (int run = 0; run < 2; ++run) EXPECT_EQ(RunTelestart(), 0);

    int sheets = 0, pages = 0;
    for (const Shown& d : Dialogs()) {
        sheets += d.caption == "TV Setting - \\\\.\\DISPLAY1";
        pages += IsTvPageRecord(d);
    }
    EXPECT_EQ(sheets, 2);
    EXPECT_EQ(pages, 2);
    EXPECT_TRUE(MessageBoxes().empty());
    EXPECT_FALSE(fs::exists(machine.HostPathOnC(kCopy)));
}

// The page module is freed after each run; the common controls it alone
// brought into the process stay, so the next run finds its classes working.
TEST(TelestartRun, TwoRunsInOneProcessBothShowThePage) {
    TestMachine machine(TvMachine("2000"));
    for (int run = 0; run < 2; ++run) {
        Telestart telestart;
        EXPECT_EQ(telestart.Run(), 1);
    }
    std::vector<Shown> dialogs = Dialogs();
    EXPECT_EQ(std::count_if(dialogs.begin(), dialogs.end(), IsTvPageRecord), 2);
}

TEST(TelestartRun, AnUnreadableUtilityDirectoryEndsTheNtRoadWithoutACopy) {
    // 140 characters: the census reads it, the 128-byte road buffer does not.
    std::string dir = "C:\\" + std::string(137, 'v');
    DescriptionBuilder d = TvMachine("2000").RemoveSection("install");
    d.Set("adapter 1", "channel.Vyx.Utility.Dir", "text:" + dir)
        .Install(dir + "\\utility\\vyxtv.dll", "vyxtv.dll")
        .Install(dir + "\\utility\\vyxupage.dll", "vyxupage.dll")
        // What a copy from an empty directory name would find.
        .Install("C:\\Utility\\vyxupage.dll", "vyxupage.dll");
    TestMachine machine(d);
    EXPECT_EQ(RunTelestart(), 0);
    EXPECT_TRUE(Dialogs().empty());
    EXPECT_FALSE(fs::exists(machine.HostPathOnC(kCopy)));
}

// The control panel is taken off these machines, so it never
// appears: the message comes after every poll round (a fast clock keeps
// the 51 rounds of 100 ms short).
TEST(TelestartRun, DisplayPropertiesThatNeverAppearGiveTheirMessageAfter51Rounds) {
    struct Case {
        const char* machine;
        const char* text;
    };
    for (const Case& c : {Case{"98", kNoSettingsPageText}, Case{"me", kNoSettingsPageText},
                          Case{"95", kNoPropertySheetText}}) {
        SCOPED_TRACE(c.machine);
        DescriptionBuilder d = TvMachine(c.machine).RemoveSection("install");
        d.Install(std::string(kUtilityDir) + "\\vyxtv.dll", "vyxtv.dll")
            .Set("machine", "clock_scale", "50");
        TestMachine machine(d);
        Telestart telestart;
        EXPECT_EQ(telestart.Run(), 1);
        EXPECT_EQ(telestart.PollRoundsTaken(), kPollRounds);
        ExpectOneMessage(c.text, "Vyx Utility", MB_OK);
    }
}

TEST(TelestartRun, WithoutTheAdaptersDescriptionNoSheetIsLookedFor) {
    DescriptionBuilder d = TvMachineWithModule("98");
    std::string seed = d.Seed();
    seed.erase(seed.find("\"DriverDesc\""), seed.find('\n', seed.find("\"DriverDesc\"")) -
                                                 seed.find("\"DriverDesc\"") + 1);
    TestMachine machine(d.SeedRegistry(seed));
    HWND page = CreateWindowExA(0, "#32770", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                                nullptr, nullptr);
    HWND advanced = CreateWindowExA(0, "Button", "Advanced...", WS_CHILD, 0, 0, 50, 14, page,
                                    HMENU(1802), nullptr, nullptr);
    Telestart telestart;
    ASSERT_EQ(telestart.FindTvDevice(), 1);
    EXPECT_EQ(telestart.OpenAdvancedProperties(page), nullptr);
    EXPECT_EQ(telestart.PollRoundsTaken(), 0);
    MSG msg;
    EXPECT_FALSE(PeekMessageA(&msg, advanced, 0, 0, PM_NOREMOVE));
    DestroyWindow(page);
}

TEST(TvModuleCopyName, StaysOneFileNameWhateverTheDeviceName) {
    const std::pair<const char*, const char*> cases[] = {
        {"\\\\.\\DISPLAY1", "__._DISPLAY1_tv.dll"},
        {"\\\\.\\..\\..\\WINDOWS\\x", "__._.._.._WINDOWS_x_tv.dll"},
        {"../../x", ".._.._x_tv.dll"},
        {"C:evil", "C_evil_tv.dll"},
    };
    for (const auto& [device, copy] : cases) EXPECT_EQ(TvModuleCopyName(device), copy) << device;
}

}  // namespace
}  // namespace telestart_test
