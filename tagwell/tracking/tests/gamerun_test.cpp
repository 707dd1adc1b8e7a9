// Whole game runs on a machine with real processes: the installation, the
// hook loader and the daemon started with the session, the sample game
// started as a user starts it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "gamerun_machine.h"
#include "keysentry/keysentry.h"
#include "paths.h"
#include "processlookup.h"
#include "statusvalues.h"
#include "taglist.h"
#include "user32/harness/ui_record.h"

using namespace gamerun_test;

namespace {

class GameRun : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m.Install());
        ToolResult started = m.Tool("vyxmachine", {"start"});
        ASSERT_EQ(started.code, 0) << started.err;
        ASSERT_TRUE(WaitUntil([&] { return m.StatusNumber(kHookHandle) != 0; }));
        ASSERT_NE(m.DaemonWindow(), nullptr);
    }
    // Starts the game and waits until its first start is noted.
    DWORD StartGame(const std::string& uiScript = "") {
        size_t before = m.GameStarts().size();
        DWORD pid = m.Start(kGamePath, uiScript);
        EXPECT_NE(pid, 0u);
        EXPECT_TRUE(WaitUntil([&] { return m.GameStarts().size() > before; }));
        return pid;
    }
    // The session again, with a daemon whose boxes follow the script.
    void RestartSession(const std::string& daemonScript) {
        m.Tool("vyxmachine", {"stop"});
        ASSERT_TRUE(WaitUntil([&] { return !m.Running("keysentry.exe"); }));
        ASSERT_NE(m.Start("\"C:\\Program Files\\Vyx\\utility\\hookload.exe\""), 0u);
        ASSERT_TRUE(WaitUntil([&] { return m.StatusNumber(kHookHandle) != 0; }));
        ASSERT_NE(m.Start("\"C:\\Program Files\\Vyx\\utility\\keysentry.exe\"", daemonScript),
                  0u);
        ASSERT_TRUE(WaitUntil([&] { return m.DaemonWindow() != nullptr; }));
    }
    bool RunClosed() {
        return WaitUntil([&] { return m.StatusText(kGameInProcess) == kNoGame; });
    }
    // The game window's first events have been judged by the hook.
    bool Judged(DWORD verdict) {
        return WaitUntil([&] { return m.StatusNumber(kGameInSMStatus) == verdict; });
    }

    GameRunMachine m;
};

// Makes a component stand-in lack exports (docs/components.md).
void SetComponentMissingExports(const char* component, const char* exports) {
    std::string path = std::string("Software\\Vyx\\Components\\") + component;
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyA(HKEY_LOCAL_MACHINE, path.c_str(), &key), ERROR_SUCCESS);
    RegSetValueExA(key, "MissingExports", 0, REG_SZ, reinterpret_cast<const BYTE*>(exports),
                   DWORD(std::strlen(exports) + 1));
    RegCloseKey(key);
}

std::vector<vyx::user32::ui::Shown> MessageBoxesShown() {
    std::vector<vyx::user32::ui::Shown> boxes;
    for (const auto& shown : vyx::user32::ui::ReadShown())
        if (shown.kind == "messagebox") boxes.push_back(shown);
    return boxes;
}

// The game check's questions (the store may warn about its files as well).
std::vector<vyx::user32::ui::Shown> Questions() {
    std::vector<vyx::user32::ui::Shown> boxes = MessageBoxesShown();
    std::erase_if(boxes, [](const auto& box) { return box.caption != "Setting Manager"; });
    return boxes;
}

}  // namespace

TEST_F(GameRun, AutoRestoreGameRunsUnderItsTagAndTheDesktopComesBack) {
    m.AddGameTag(true, true);
    m.SetGameOption("CloseAfter", 10000);
    StartGame();
    // Stopped at its first window, started again under the tag, ended by its timer.
    ASSERT_TRUE(WaitUntil([&] { return m.GameStarts().size() == 2; }));
    ASSERT_TRUE(RunClosed());
    ASSERT_TRUE(WaitUntil([&] { return m.DisplayMode() == kDesktopMode; }));
    EXPECT_EQ(m.GameStarts(), (std::vector<std::string>{kDesktopMode, kGameMode}));
    EXPECT_FALSE(m.Running(kGameExe));
    EXPECT_EQ(m.StatusNumber(kGameInSMStatus), 2u);
    EXPECT_EQ(m.StatusNumber(kRestoreSysStatus), 2u);
    EXPECT_EQ(m.StatusText(kGameFullNameInProcess), kNoGame);
    // No question was asked.
    for (const auto& box : MessageBoxesShown()) EXPECT_NE(box.caption, "Setting Manager");
}

TEST_F(GameRun, AskFirstGameAsksOnceAndFollowsTheAnswer) {
    m.AddGameTag(false, true);
    m.SetGameOption("CloseAfter", 10000);

    // Yes: the run goes ahead; the restarted game is not asked about again.
    StartGame("answer Yes caption \"Setting Manager\"\n");
    ASSERT_TRUE(WaitUntil([&] { return m.GameStarts().size() == 2; }));
    ASSERT_TRUE(RunClosed());
    ASSERT_TRUE(WaitUntil([&] { return !m.Running(kGameExe); }));
    auto shown = Questions();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Do you want to enable game setting ?");
    EXPECT_EQ(shown[0].style, 0x1024u);
    EXPECT_EQ(shown[0].owner, 0u);
    EXPECT_EQ(shown[0].result, IDYES);

    // No: the game runs on untouched.
    m.SetGameOption("CloseAfter", 0);
    DWORD pid = StartGame("answer No caption \"Setting Manager\"\n");
    ASSERT_TRUE(Judged(3));
    EXPECT_TRUE(RunClosed());  // the hook clears its marker after the verdict
    EXPECT_TRUE(m.Running(kGameExe));
    EXPECT_EQ(m.GameStarts().size(), 3u);
    EXPECT_EQ(m.DisplayMode(), kDesktopMode);
    EXPECT_EQ(Questions().size(), 2u);
    m.Kill(pid);
}

TEST_F(GameRun, DisabledTagAndUnlistedProgramRunUntouched) {
    // Unlisted: verdict 1, nothing changes.
    m.WriteStatusNumber(kGameInSMStatus, 0);
    m.WriteStatusNumber(kDestroyWndStatus, 0);
    DWORD pid = StartGame();
    ASSERT_TRUE(WaitUntil([&] {
        return m.StatusNumber(kGameInSMStatus) == 1 && m.StatusNumber(kDestroyWndStatus) == 3;
    }));
    m.Kill(pid);

    m.AddGameTag(true, false);
    m.WriteStatusNumber(kGameInSMStatus, 0);
    pid = StartGame();
    ASSERT_TRUE(Judged(3));
    EXPECT_TRUE(m.Running(kGameExe));
    EXPECT_EQ(m.GameStarts(), (std::vector<std::string>{kDesktopMode, kDesktopMode}));
    EXPECT_EQ(m.StatusText(kGameInProcess), kNoGame);
    m.Kill(pid);
}

TEST_F(GameRun, RestoreSystemGivesUpWhileTheGameLivesAndRecoverClosesTheRunLater) {
    m.AddGameTag(true, true);
    // The restarted game closes its window but goes on running.
    m.SetGameOption("CloseAfter", 10000);
    m.SetGameOption("KeepRunning", 1);
    StartGame();
    ASSERT_TRUE(WaitUntil([&] { return m.StatusNumber(kRestoreSysStatus) == 2; }));
    // RestoreSystem polls six machine seconds (600 ms here), then gives up.
    Sleep(20000);
    EXPECT_EQ(m.StatusText(kGameInProcess), kGameExe);
    EXPECT_EQ(m.DisplayMode(), kGameMode);

    ToolResult refused = m.Tool("vyxsm", {"recover"});
    EXPECT_EQ(refused.code, 0);
    EXPECT_NE(refused.out.find("still runs"), std::string::npos) << refused.out;
    EXPECT_EQ(m.StatusText(kGameInProcess), kGameExe);

    DWORD pid = 0;
    ASSERT_TRUE(tracking::IsProgramRunning(kGameExe, &pid));
    m.Kill(pid);
    ToolResult status = m.Tool("vyxsm", {"status"});
    EXPECT_NE(status.out.find("no longer runs"), std::string::npos) << status.out;
    ToolResult recovered = m.Tool("vyxsm", {"recover"});
    EXPECT_EQ(recovered.code, 0) << recovered.err;
    EXPECT_NE(recovered.out.find("Closed the game run"), std::string::npos) << recovered.out;
    EXPECT_EQ(m.StatusText(kGameInProcess), kNoGame);
    EXPECT_EQ(m.DisplayMode(), kDesktopMode);
}

TEST_F(GameRun, DaemonKilledMidRunClosesTheRunWhenItStartsAgain) {
    m.AddGameTag(true, true);
    StartGame();
    ASSERT_TRUE(WaitUntil([&] { return m.GameStarts().size() == 2; }));
    DWORD daemon = 0;
    ASSERT_TRUE(tracking::IsProgramRunning("keysentry.exe", &daemon));
    m.Kill(daemon);
    DWORD game = 0;
    ASSERT_TRUE(tracking::IsProgramRunning(kGameExe, &game));
    m.Kill(game);
    // Nobody heard the game end: the run stays open with the game's settings.
    Sleep(5000);
    EXPECT_EQ(m.StatusText(kGameInProcess), kGameExe);
    EXPECT_EQ(m.DisplayMode(), kGameMode);

    ASSERT_NE(m.Start("\"C:\\Program Files\\Vyx\\utility\\keysentry.exe\""), 0u);
    ASSERT_TRUE(RunClosed());
    ASSERT_TRUE(WaitUntil([&] { return m.DisplayMode() == kDesktopMode; }));
    EXPECT_EQ(m.StatusNumber(kDestroyWndStatus), 0u);
}

TEST_F(GameRun, InsertGameAddsTheTagEnabledOrDisabledByTheAnswer) {
    struct Case {
        const char* script;  // the daemon's answer to the question
        int enable;
    } cases[] = {{"click 1\n", 1}, {"click 2\n", 0}};
    for (const Case& c : cases) {
        // A daemon of the case's own, with its answer.
        RestartSession(c.script);

        m.SetGameOption("CloseAfter", 10000);
        DWORD pid = StartGame();
        PostMessageA(m.DaemonWindow(), kInsertGameTrigger, pid, 0);
        ASSERT_TRUE(WaitUntil([&] {
            int found = 0, slot = -1;
            return TagList::FindGameTagByExe(false, kGameExe, &found, &slot) && found;
        }));
        ASSERT_TRUE(WaitUntil([&] { return m.StatusNumber(kEnableHook) == 1; }));
        TagList list;
        ASSERT_TRUE(list.LoadLists());
        // The installation's default games are listed too; the game gets one tag.
        std::vector<GameTag> added;
        for (const GameTag& listed : list.GameTags())
            if (lstrcmpiA(listed.exe.c_str(), kGameExe) == 0) added.push_back(listed);
        ASSERT_EQ(added.size(), 1u);
        const GameTag& tag = added[0];
        EXPECT_EQ(tag.name, kGameExe);
        EXPECT_EQ(tag.enable, c.enable) << c.script;
        EXPECT_EQ(tag.autoRestore, 1);
        EXPECT_EQ(tag.hotKey, 'A');
        EXPECT_EQ(m.StatusNumber(kDestroyWndStatus), 1u);
        EXPECT_EQ(m.StatusText(kGameInProcess), kNoGame);
        ASSERT_TRUE(list.RemoveTag(true, tag.slot));
    }
}

// The lines of one section of the sample game's tag's setting file.
std::vector<std::string> SectionOfTag(const char* section) {
    int found = 0, slot = -1;
    if (!TagList::FindGameTagByExe(false, kGameExe, &found, &slot) || !found) return {"(no tag)"};
    char name[64] = "";
    GetPrivateProfileStringA("GameSetting", ("Set" + std::to_string(slot)).c_str(), "", name,
                             sizeof name, ProfileFilePath().c_str());
    std::string file = ProfileDirectory() + "\\" + name;
    char lines[8192] = "";
    DWORD size = GetPrivateProfileSectionA(section, lines, sizeof lines, file.c_str());
    std::vector<std::string> entries;
    for (const char* line = lines; line < lines + size && *line; line += std::strlen(line) + 1)
        entries.emplace_back(line);
    return entries;
}

// The tag's stored value of one item (by identifier): leaves are stored as
// <path>ID=<identifier> and <path>V=<value>.
std::string TagItem(const char* section, int identifier) {
    std::vector<std::string> entries = SectionOfTag(section);
    for (const std::string& entry : entries) {
        size_t id = entry.find("ID=");
        if (id == std::string::npos || entry.substr(id + 3) != std::to_string(identifier)) continue;
        std::string value = entry.substr(0, id) + "V=";
        for (const std::string& other : entries)
            if (other.rfind(value, 0) == 0) return other.substr(value.size());
    }
    return "(no item)";
}

// Settings changed during a game (the daemon's hot key) are offered for
// saving when it ends; the tag takes them on Yes. The video component
// cannot be captured: the tag keeps its own video settings whatever an
// older scratch file holds.
TEST_F(GameRun, SettingsChangedDuringTheGameAreSavedIntoTheTagOnYes) {
    constexpr int kBrightness = 320;
    m.AddGameTag(true, true);
    std::vector<std::string> video = SectionOfTag("Video");
    WritePrivateProfileStringA("Video", "000V", "old", (ProfileDirectory() + "\\vyxsmcu2.gam").c_str());
    SetComponentMissingExports("Video", "GetCurSetting");
    struct Case {
        const char* answer;  // the daemon's answer to question 403
        const char* stored;  // the tag's brightness afterwards
    } cases[] = {{"click 2\n", "50"}, {"click 1\n", "60"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        RestartSession(c.answer);
        m.WriteStatusNumber(kSettingUpdated, 1);  // a change before the run does not count
        m.SetGameOption("CloseAfter", 20000);
        size_t before = m.GameStarts().size();
        StartGame();
        ASSERT_TRUE(WaitUntil([&] { return m.GameStarts().size() == before + 2; }));
        EXPECT_EQ(m.StatusNumber(kSettingUpdated), 0u);
        PostMessageA(m.DaemonWindow(), WM_HOTKEY, kBrighterHotKey, 0);
        ASSERT_TRUE(WaitUntil([&] { return m.StatusNumber(kSettingUpdated) == 1; }));
        ASSERT_TRUE(RunClosed());
        ASSERT_TRUE(WaitUntil([&] { return !m.Running(kGameExe); }));
        EXPECT_EQ(TagItem("Gamma", kBrightness), c.stored);
        EXPECT_EQ(SectionOfTag("Video"), video);
    }
}

// A game whose full path is longer than the status values hold could not
// be started again: the hook passes it on and it runs untouched.
TEST_F(GameRun, GameAtAPathTooLongToStartAgainRunsUntouched) {
    m.AddGameTag(true, true);
    std::string folder = "C:\\Games";
    const std::string exe = "\\samplegame.exe";
    while (folder.size() + exe.size() < 256) {
        folder += "\\" + std::string(std::min<size_t>(40, 256 - folder.size() - exe.size()), 'd');
        ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr)) << folder;
    }
    std::string path = folder + exe;
    ASSERT_GE(path.size(), 256u);
    ASSERT_LT(path.size(), size_t(MAX_PATH));
    ASSERT_TRUE(CopyFileA(kGamePath, path.c_str(), FALSE));
    std::string log = folder + "\\samplegame.log";
    DWORD pid = m.Start("\"" + path + "\"");
    ASSERT_NE(pid, 0u);
    ASSERT_TRUE(WaitUntil(
        [&] { return GetPrivateProfileIntA("Starts", "Count", 0, log.c_str()) == 1; }));
    Sleep(5000);
    EXPECT_TRUE(m.Running(kGameExe));
    EXPECT_EQ(GetPrivateProfileIntA("Starts", "Count", 0, log.c_str()), 1u);
    EXPECT_EQ(m.StatusText(kGameInProcess), kNoGame);
    EXPECT_EQ(m.DisplayMode(), kDesktopMode);
    m.Kill(pid);
}

TEST_F(GameRun, HookOwnersShutDownResetsTheValues) {
    m.WriteStatusNumber(kGameInSMStatus, 3);
    m.WriteStatusNumber(kRestoreSysStatus, 2);
    ToolResult stopped = m.Tool("vyxmachine", {"stop"});
    ASSERT_EQ(stopped.code, 0) << stopped.err;
    EXPECT_EQ(m.StatusNumber(kHookHandle), 0u);
    EXPECT_EQ(m.StatusNumber(kGameInSMStatus), 0u);
    EXPECT_EQ(m.StatusNumber(kRestoreSysStatus), 0u);
    EXPECT_EQ(m.StatusText(kSMLoader), kNoGame);
    EXPECT_FALSE(m.Running("hookload.exe"));
    EXPECT_FALSE(m.Running("keysentry.exe"));
}

// A second monitor right of the primary one; a game window there is no
// game run.
TEST(GameRunSecondMonitor, WindowOnTheSecondMonitorIsPassedOn) {
    DescriptionBuilder d = GameRunDescription();
    d.Set("adapter 2", "device", "\\\\.\\DISPLAY2")
        .Set("adapter 2", "description", "Vyx Graphics Adapter")
        .Set("adapter 2", "maker_driver", "yes")
        .Set("monitor 2", "adapter", "2")
        .Set("monitor 2", "rect", "1024 0 1824 600");
    GameRunMachine m(d);
    ASSERT_TRUE(m.Install());
    ASSERT_EQ(m.Tool("vyxmachine", {"start"}).code, 0);
    ASSERT_TRUE(WaitUntil([&] { return m.StatusNumber(kHookHandle) != 0; }));
    m.AddGameTag(true, true);
    m.WriteStatusNumber(kGameInSMStatus, 0);
    m.SetGameOption("Left", 1200);
    DWORD pid = m.Start(kGamePath);
    ASSERT_TRUE(WaitUntil([&] { return m.GameStarts().size() == 1; }));
    Sleep(5000);
    EXPECT_TRUE(m.Running(kGameExe));
    EXPECT_EQ(m.GameStarts().size(), 1u);
    EXPECT_EQ(m.StatusNumber(kGameInSMStatus), 0u);
    EXPECT_EQ(m.StatusText(kGameInProcess), kNoGame);
    m.Kill(pid);
}

// The game check asks in the machine's language: its caption and question come
// from the string table in the language's code page, as the user reads them.
class GameRunLanguage : public ::testing::TestWithParam<const char*> {};

TEST_P(GameRunLanguage, GameCheckAsksInTheMachinesLanguage) {
    DescriptionBuilder d = GameRunDescription();
    d.Set("machine", "language", GetParam());
    GameRunMachine m(d);
    ASSERT_TRUE(m.Install());
    ASSERT_EQ(m.Tool("vyxmachine", {"start"}).code, 0);
    ASSERT_TRUE(WaitUntil([&] { return m.StatusNumber(kHookHandle) != 0; }));
    m.AddGameTag(false, true);
    m.SetGameOption("CloseAfter", 0);
    DWORD pid = m.Start(kGamePath);  // the question keeps its default answer
    ASSERT_NE(pid, 0u);
    // This program holds the same string table as tagwell.dll.
    char caption[256] = "", question[256] = "";
    ASSERT_GT(LoadStringA(GetModuleHandleA(nullptr), 300, caption, sizeof caption), 0);
    ASSERT_GT(LoadStringA(GetModuleHandleA(nullptr), 400, question, sizeof question), 0);
    EXPECT_STRNE(question, "Do you want to enable game setting ?");
    std::vector<vyx::user32::ui::Shown> asked;
    ASSERT_TRUE(WaitUntil([&] {
        asked = MessageBoxesShown();
        std::erase_if(asked, [](const auto& box) { return box.style != 0x1024u; });
        return !asked.empty();
    }));
    EXPECT_EQ(asked[0].caption, caption);
    EXPECT_EQ(asked[0].text, question);
    WaitUntil([&] { return m.GameStarts().size() == 2; });
    m.Kill(pid);
}

INSTANTIATE_TEST_SUITE_P(JapaneseAndRussian, GameRunLanguage, ::testing::Values("0x411", "0x419"));
