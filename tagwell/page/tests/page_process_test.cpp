// The page on an installed machine with real processes: the hot-key daemon
// adds a game from its own process while the page is open (also while a box
// or the Rename dialog of the page is up), Load Default Setting with the
// installed default list, and Enable Setting Manager restarting the machine.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "gamerun_machine.h"
#include "keysentry/keysentry.h"
#include "machine/paths.h"
#include "page_ids.h"
#include "page_machine.h"
#include "paths.h"
#include "processlookup.h"
#include "startup.h"
#include "statusvalues.h"
#include "taglist.h"
#include "testing/golden.h"
#include "testing/screen.h"
#include "user32/harness/ui_driver.h"
#include "user32/harness/ui_record.h"
#include "user32/session/session.h"

using namespace gamerun_test;
namespace ui = vyx::user32::ui;

namespace {

class PageOnInstalledMachine : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m.Install());
        ToolResult started = m.Tool("vyxmachine", {"start"});
        ASSERT_EQ(started.code, 0) << started.err;
        ASSERT_TRUE(WaitUntil([&] { return m.DaemonWindow() != nullptr; }));
        // The page in this process, started as the module's load starts it.
        TagwellApp().InitInstance();
        InitCommonControls();
    }
    // Has the daemon add the sample game, which ends a moment later; the
    // daemon answers its question with Yes.
    void InsertSampleGame() {
        m.SetGameOption("CloseAfter", 3000);
        DWORD pid = m.Start(kGamePath);
        ASSERT_NE(pid, 0u);
        PostMessageA(m.DaemonWindow(), kInsertGameTrigger, pid, 0);
    }
    // Waits, serving the messages other processes send to the page.
    static bool Served(const std::function<bool()>& condition) {
        return WaitUntil([&] {
            vyx::testing::PumpMessages();
            return condition();
        });
    }
    static bool Listed(const page_test::OpenPage& page, const std::string& name) {
        std::vector<std::string> rows = page.Rows();
        return std::find(rows.begin(), rows.end(), name) != rows.end();
    }

    GameRunMachine m;
};

}  // namespace

TEST_F(PageOnInstalledMachine, DaemonsInsertGameReloadsTheOpenPage) {
    page_test::OpenPage page;
    size_t before = page.Rows().size();
    EXPECT_GT(before, 0u);  // the installation's default games
    InsertSampleGame();
    ASSERT_TRUE(Served([&] { return Listed(page, kGameExe); }));
    EXPECT_EQ(page.Rows().size(), before + 1);
    EXPECT_EQ(page.SelectedRow(), int(page.Rows().size()) - 1);
    EXPECT_EQ(page.Text(IDC_ENABLE_TAG), std::string("Enable tag  -> ") + page.Rows().back());
}

// The reload arrives while the page's question is up: the delete the user
// answers acts on the tag it asked about, and the list reloads afterwards.
TEST_F(PageOnInstalledMachine, InsertGameWhileABoxIsUpReloadsAfterTheHandler) {
    page_test::OpenPage page;
    std::string asked = page.Rows()[0];
    InsertSampleGame();
    page.Click(IDC_DELETE, "pause 40000\nanswer Yes");
    EXPECT_TRUE(Listed(page, kGameExe));
    EXPECT_FALSE(Listed(page, asked));
    TagList list;
    size_t position = 0;
    EXPECT_FALSE(list.FindTagByName(true, asked.c_str(), &position));
    EXPECT_TRUE(list.FindTagByName(true, kGameExe, &position));
}

TEST_F(PageOnInstalledMachine, InsertGameWhileTheRenameDialogIsUp) {
    page_test::OpenPage page;
    std::string renamed = page.Rows()[0];
    InsertSampleGame();
    page.Click(IDC_RENAME, "pause 40000\ntype 1068 \"Renamed.exe\"\nclick 1");
    EXPECT_TRUE(Listed(page, kGameExe));
    EXPECT_TRUE(Listed(page, "Renamed.exe"));
    EXPECT_FALSE(Listed(page, renamed));
}

TEST_F(PageOnInstalledMachine, LoadDefaultSettingWithTheInstalledList) {
    page_test::OpenPage page;
    ASSERT_TRUE(IsWindowEnabled(page.Control(IDC_LOAD_DEFAULT)));  // a default game is selected
    size_t before = ui::ReadShown().size();
    page.Click(IDC_LOAD_DEFAULT, "answer Yes\nanswer OK");
    auto boxes = page_test::BoxesSince(before);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].caption, "Setting Manager");
    EXPECT_EQ(boxes[1].text, "Load succeeded!");
}

// Yes restarts the machine: the page's program ends, the start-up programs
// run again and find the new switch.
TEST_F(PageOnInstalledMachine, EnableSettingManagerAnsweredYesRestartsTheMachine) {
    DWORD daemonBefore = 0;
    ASSERT_TRUE(tracking::IsProgramRunning("keysentry.exe", &daemonBefore));
    std::string program =
        vyx::machine::WindowsPathForHost(vyx::testing::BuiltBinaryDir() / "pagehost.exe");
    DWORD host = m.Start("\"" + program + "\"", "click 1065\nanswer Yes\n");
    ASSERT_NE(host, 0u);
    ASSERT_TRUE(WaitUntil([&] { return !m.Running("pagehost.exe") && m.Running("keysentry.exe"); },
                          std::chrono::seconds(30)));
    EXPECT_EQ(m.StatusNumber(kEnableSM), 0u);  // the installation had it on
    DWORD daemonAfter = 0;
    ASSERT_TRUE(tracking::IsProgramRunning("keysentry.exe", &daemonAfter));
    EXPECT_NE(daemonAfter, daemonBefore);
    std::vector<std::string> log = vyx::user32::session::ReadLog();
    std::string asked = "restart asked by process " + std::to_string(host);
    EXPECT_NE(std::find(log.begin(), log.end(), asked), log.end());
    ToolResult shown = m.Tool("vyxmachine", {"show"});
    EXPECT_NE(shown.out.find(asked), std::string::npos);
}

// The page as a user sees it on the installed machine, at 32 and 8 bits per
// pixel: game and normal tags with the value view on a gamma group, the
// layout without add and delete, the help popup and the Add Tag dialog.
class InstalledPagePictures : public ::testing::TestWithParam<int> {
protected:
    InstalledPagePictures()
        : m(GameRunDescription().Set("screen", "bits_per_pixel", std::to_string(GetParam()))) {}
    void SetUp() override {
        ASSERT_TRUE(m.Install());
        for (const char* name : {"Desk", "Arcade"}) m.Tool("vyxsm", {"save", name});
        m.WriteStatusNumber(kDisableAD, 0);
        TagwellApp().InitInstance();
        InitCommonControls();
    }
    void Picture(const page_test::OpenPage& page, const std::string& name) {
        SetWindowPos(page.Sheet(), nullptr, 10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        RedrawWindow(page.Sheet(), nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        vyx::testing::PumpMessages();
        RECT area{};
        GetWindowRect(page.Sheet(), &area);
        vyx::testing::ExpectScreenMatchesGolden(area, name + "_" + std::to_string(GetParam()));
    }
    GameRunMachine m;
};

TEST_P(InstalledPagePictures, TagsAndTheGammaGroup) {
    page_test::OpenPage page;
    HWND tree = page.Page().ValueView()->TreePane()->Handle();
    HTREEITEM root = TreeView_GetRoot(tree);
    while (root) {
        char text[64] = "";
        TVITEMA item{};
        item.mask = TVIF_TEXT | TVIF_HANDLE;
        item.hItem = root;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        TreeView_GetItem(tree, &item);
        if (std::string(text) == "Gamma") break;
        root = TreeView_GetNextSibling(tree, root);
    }
    ASSERT_NE(root, nullptr);
    TreeView_Expand(tree, root, TVE_EXPAND);
    HTREEITEM group = TreeView_GetChild(tree, root);
    TreeView_SelectItem(tree, group ? group : root);
    Picture(page, "installed_page");
}

TEST_P(InstalledPagePictures, WithoutAddAndDelete) {
    m.WriteStatusNumber(kDisableAD, 1);
    TagwellApp().InitInstance();
    page_test::OpenPage page;
    Picture(page, "installed_noadd");
}

TEST_P(InstalledPagePictures, HelpPopup) {
    page_test::OpenPage page;
    SetWindowPos(page.Sheet(), nullptr, 10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    HELPINFO help{};
    help.cbSize = sizeof help;
    help.iContextType = HELPINFO_WINDOW;
    help.iCtrlId = IDC_ENABLE_SM;
    help.hItemHandle = page.Control(IDC_ENABLE_SM);
    RECT check;
    GetWindowRect(page.Control(IDC_ENABLE_SM), &check);
    help.MousePos = POINT{check.left + 20, check.bottom};
    SendMessageA(page.Window(), WM_HELP, 0, reinterpret_cast<LPARAM>(&help));
    ASSERT_NE(page.Page().OpenHelpPopup(), nullptr);
    Picture(page, "installed_help");
}

TEST_P(InstalledPagePictures, AddTagDialog) {
    page_test::OpenPage page;
    vyx::testing::ExpectModalDialogMatchesGolden(
        VYX_GOLDEN_DIR, "Setting Manager", "installed_addtag_" + std::to_string(GetParam()), IDCANCEL);
    page.Click(IDC_ADD_NORMAL, "type 1068 \"Racing\"");
}

INSTANTIATE_TEST_SUITE_P(Depths, InstalledPagePictures, ::testing::Values(8, 32));
