// What a user meets after a crash or with odd status values: a hook owner
// that died, a game list that cannot be read, InsertGame for programs it
// must leave alone, the hook switched off or its switch missing, and shell
// events the hook does not act on.
#include <gtest/gtest.h>

#include <string>

#include "gamerun_machine.h"
#include "keysentry/keysentry.h"
#include "paths.h"
#include "processlookup.h"
#include "shellhook.h"
#include "statusvalues.h"
#include "taglist.h"

using namespace gamerun_test;

namespace {

constexpr const char* kHookLoader = "\"C:\\Program Files\\Vyx\\utility\\hookload.exe\"";

class GameRunAfterCrash : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m.Install());
        ASSERT_EQ(m.Tool("vyxmachine", {"start"}).code, 0);
        ASSERT_TRUE(WaitUntil([&] { return m.StatusNumber(kHookHandle) != 0; }));
        ASSERT_NE(m.DaemonWindow(), nullptr);
    }
    // Starts the game; true once the run it starts has closed with the game
    // started twice (stopped, then started again under its tag).
    bool GameRunsUnderItsTag() {
        size_t before = m.GameStarts().size();
        m.SetGameOption("CloseAfter", 10000);
        if (!m.Start(kGamePath)) return false;
        return WaitUntil([&] { return m.GameStarts().size() == before + 2; }) &&
               WaitUntil([&] { return m.StatusText(kGameInProcess) == kNoGame; }) &&
               WaitUntil([&] { return !m.Running(kGameExe); });
    }
    void DeleteStatusValue(const char* name) {
        HKEY key = nullptr;
        ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, StatusKeyPath().c_str(), 0, KEY_ALL_ACCESS,
                                &key),
                  ERROR_SUCCESS);
        RegDeleteValueA(key, name);
        RegCloseKey(key);
    }

    GameRunMachine m;
};

}  // namespace

// The hook loader killed: its HookHandle stays behind. A loader started
// again takes the hook over, and game runs work as before.
TEST_F(GameRunAfterCrash, HookLeftByADeadOwnerIsTakenOver) {
    DWORD loader = 0;
    ASSERT_TRUE(tracking::IsProgramRunning("hookload.exe", &loader));
    DWORD stale = m.StatusNumber(kHookHandle);
    m.Kill(loader);
    EXPECT_EQ(m.StatusNumber(kHookHandle), stale);

    ASSERT_NE(m.Start(kHookLoader), 0u);
    ASSERT_TRUE(WaitUntil([&] {
        DWORD now = m.StatusNumber(kHookHandle);
        return now != 0 && now != stale;
    }));
    m.AddGameTag(true, true);
    EXPECT_TRUE(GameRunsUnderItsTag());
    EXPECT_EQ(m.DisplayMode(), kDesktopMode);
}

// A game check that cannot read the game list leaves its marker, so that no
// program is examined (and no warning raised) at every window; vyxsm status
// says so, and vyxsm recover clears it once the profile is mended.
TEST_F(GameRunAfterCrash, UnreadableGameListLeavesTheMarkerUntilTheProfileIsMended) {
    m.AddGameTag(true, true);
    // The first slot's executable reads as the store's read default: damage.
    std::string profile = ProfileFilePath();
    char exe[64] = "";
    GetPrivateProfileStringA("GameSetting", "Exe0", "", exe, sizeof exe, profile.c_str());
    ASSERT_TRUE(WritePrivateProfileStringA("GameSetting", "Exe0", "Error", profile.c_str()));
    m.SetGameOption("CloseAfter", 0);
    DWORD pid = m.Start(kGamePath);
    ASSERT_TRUE(WaitUntil([&] { return m.StatusText(kGameInProcess) == kCheckMarker; }));
    EXPECT_TRUE(m.Running(kGameExe));

    ToolResult status = m.Tool("vyxsm", {"status"});
    EXPECT_NE(status.out.find("cannot be read"), std::string::npos) << status.out;
    EXPECT_NE(status.out.find("vyxsm recover"), std::string::npos) << status.out;
    ToolResult kept = m.Tool("vyxsm", {"recover"});
    EXPECT_EQ(kept.code, 1) << kept.out;
    EXPECT_EQ(m.StatusText(kGameInProcess), kCheckMarker);

    ASSERT_TRUE(WritePrivateProfileStringA("GameSetting", "Exe0", exe, profile.c_str()));
    ToolResult cleared = m.Tool("vyxsm", {"recover"});
    EXPECT_EQ(cleared.code, 0) << cleared.err;
    EXPECT_EQ(m.StatusText(kGameInProcess), kNoGame);
    m.Kill(pid);
    EXPECT_TRUE(GameRunsUnderItsTag());
}

// InsertGame leaves a listed program's tag alone and ignores the suite's
// own programs; either way the hook is on again afterwards.
TEST_F(GameRunAfterCrash, InsertGameForAListedOrAnExcludedProgramAddsNoTag) {
    m.AddGameTag(true, false);  // listed, disabled: the game runs untouched
    ASSERT_TRUE(CopyFileA(kGamePath, "C:\\Games\\HUD.exe", FALSE));
    struct Case {
        const char* path;
        const char* exe;
        DWORD destroyStatus;  // afterwards
    } cases[] = {{kGamePath, kGameExe, 1}, {"C:\\Games\\HUD.exe", "HUD.exe", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exe);
        TagList before;
        size_t tags = before.GameTags().size();
        m.WriteStatusNumber(kDestroyWndStatus, 0);
        m.SetGameOption("CloseAfter", 10000);
        DWORD pid = m.Start(c.path);
        ASSERT_TRUE(WaitUntil([&] { return m.Running(c.exe); }));
        PostMessageA(m.DaemonWindow(), kInsertGameTrigger, pid, 0);
        ASSERT_TRUE(WaitUntil([&] { return m.StatusNumber(kNeedInsertGame) == 1; }));
        ASSERT_TRUE(WaitUntil([&] { return m.StatusNumber(kNeedInsertGame) == 0; }));
        EXPECT_FALSE(m.Running(c.exe));
        EXPECT_EQ(m.StatusNumber(kEnableHook), 1u);
        EXPECT_EQ(m.StatusNumber(kDestroyWndStatus), c.destroyStatus);
        EXPECT_EQ(m.StatusText(kGameInProcess), kNoGame);
        TagList after;
        EXPECT_EQ(after.GameTags().size(), tags);
    }
}

// EnableHook 0 switches the hook off; a missing EnableHook is written as 1
// and the hook acts.
TEST_F(GameRunAfterCrash, HookSwitchedOffOrItsSwitchMissing) {
    m.AddGameTag(true, true);
    m.WriteStatusNumber(kEnableHook, 0);
    m.SetGameOption("CloseAfter", 0);
    DWORD pid = m.Start(kGamePath);
    ASSERT_TRUE(WaitUntil([&] { return m.GameStarts().size() == 1; }));
    Sleep(5000);
    EXPECT_TRUE(m.Running(kGameExe));
    EXPECT_EQ(m.GameStarts().size(), 1u);
    EXPECT_EQ(m.StatusText(kGameInProcess), kNoGame);
    m.Kill(pid);

    DeleteStatusValue(kEnableHook);
    EXPECT_TRUE(GameRunsUnderItsTag());
    EXPECT_EQ(m.StatusNumber(kEnableHook), 1u);
}

// Any event but window creation and destruction is passed on after the
// status reads, whatever the window and the run; only a missing EnableHook
// is written.
TEST_F(GameRunAfterCrash, OtherShellEventsChangeNothing) {
    m.AddGameTag(true, true);
    HWND window = m.DaemonWindow();  // a top-level window of the primary display
    DeleteStatusValue(kEnableHook);
    for (const char* game : {kNoGame, kGameExe}) {
        SCOPED_TRACE(game);
        DisplayDeviceContext context;
        StatusValues(context).WriteText(kGameInProcess, game);
        m.WriteStatusNumber(kDestroyWndStatus, 2);
        m.WriteStatusNumber(kGameInSMStatus, 0);
        m.WriteStatusNumber(kRestoreSysStatus, 0);
        tracking::ShellProc(HSHELL_WINDOWACTIVATED, WPARAM(window), 0);
        EXPECT_EQ(m.StatusText(kGameInProcess), game);
        EXPECT_EQ(m.StatusNumber(kDestroyWndStatus), 2u);
        EXPECT_EQ(m.StatusNumber(kGameInSMStatus), 0u);
        EXPECT_EQ(m.StatusNumber(kRestoreSysStatus), 0u);
        EXPECT_EQ(m.StatusNumber(kEnableHook), 1u);
    }
}

// A repair (the installation run again) keeps the user's choice of the
// Setting Manager switch; a first installation turns it on.
TEST(Installation, RepairKeepsTheSettingManagerSwitch) {
    GameRunMachine m;
    ASSERT_TRUE(m.Install());
    EXPECT_EQ(m.StatusNumber(kEnableSM), 1u);
    m.WriteStatusNumber(kEnableSM, 0);
    ASSERT_TRUE(m.Install());
    EXPECT_EQ(m.StatusNumber(kEnableSM), 0u);
}
