/*
 * Runs a small document program end to end through RunProgram and checks what its document, view
 * and frame hear, which settings key it uses and how its recent-file list is kept.
 * CNoteApp::InitInstance sets the settings key, loads the recent-file list, registers one document
 * kind that makes CNoteDocument, CNoteFrame and CNoteView, and processes the shell command. It
 * then posts WM_CLOSE to the frame, unless closeAtOnce is false and UI driver steps end the
 * program instead. Hooks push into g_heard, which each test clears first, so the expected lists
 * show whether a document was made or opened and what the view saw at its initial update.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "framework.h"
#include "framework/document_app.h"
#include "testing/test_machine.h"
#include "user32/harness/ui_driver.h"
#include "user32/harness/ui_record.h"

using vyx::testing::TestMachine;
namespace ui = vyx::user32::ui;

namespace {

std::vector<std::string> g_heard;

class CNoteDocument : public CDocumentBase {
public:
    BOOL OnNewDocument() override {
        g_heard.push_back("new");
        return TRUE;
    }
    BOOL OnOpenDocument(LPCSTR path) override {
        g_heard.push_back(std::string("open ") + path);
        // The base decides success; with a file that does not exist the start fails after this
        // line.
        return CDocumentBase::OnOpenDocument(path);
    }
};

class CNoteView : public CViewWindow {
public:
    void OnInitialUpdate() override {
        // Records whether the view already has its document when the initial update arrives.
        g_heard.push_back(Document() ? "view of the document" : "view without document");
    }
    void OnOpenCommand() { g_heard.push_back("open command"); }

protected:
    const CMessageMap* MessageMap() const override {
        // The frame test shows that commands go to the active view first, so both Ctrl+O and the
        // menu step end up here.
        static const CMessageMap map(nullptr, {CMessageMap::Command(57601, &CNoteView::OnOpenCommand)});
        return &map;
    }
};

class CNoteFrame : public CFrameWindow {
protected:
    int OnCreate(CREATESTRUCTA* cs) override {
        // A -1 from the base or from either bar aborts the frame's creation.
        if (CFrameWindow::OnCreate(cs) == -1) return -1;
        if (!toolBar_.Create(Handle()) || !statusBar_.Create(Handle())) return -1;
        toolBar_.LoadToolBar(GetModuleHandleA(nullptr), 128);
        statusBar_.SetPaneCount(4);
        return 0;
    }

public:
    CToolBarWindow toolBar_;
    CStatusBarWindow statusBar_;
};

// Starts its one document as a single-document program does, then closes
// its frame as a user would; `frame` keeps the frame's handle.
class CNoteApp : public CDocumentApp {
public:
    // Kept so the test can check IsWindow on the frame after the program has ended.
    HWND frame = nullptr;
    bool closeAtOnce = true;  // false: the UI driver's steps end it
    // A program as the framework's template makes it: the default settings
    // key, four recent files, and always a new document.
    bool templateMade = false;
    BOOL InitInstance() override {
        // templateMade picks the default key, expected to give Software\Vyx Framework
        // Applications\framework_tests, over the named one, expected to give Software\Vyx
        // Test\framework_tests.
        if (templateMade)
            SetRegistryKey();
        else
            SetRegistryKey("Vyx Test");
        // The count is the list's capacity: the template-made run writes back File1 to File4 and
        // no File5.
        LoadStdProfileSettings(templateMade ? 4 : 2);
        AddDocumentKind(std::make_unique<CDocumentKind>(128, MakeDocument<CNoteDocument>,
                                                        MakeFrame<CNoteFrame>, MakeView<CNoteView>));
        // A default CCommandLineInfo ignores the real arguments, so the template-made program
        // makes a new document even when given a file.
        if (!(templateMade ? ProcessShellCommand(CCommandLineInfo()) : ProcessShellCommand()))
            return FALSE;
        frame = MainWindow()->Handle();
        // Posted rather than sent, so the close is handled by the message loop after InitInstance
        // returns.
        if (closeAtOnce) PostMessageA(frame, WM_CLOSE, 0, 0);
        return TRUE;
    }
};

// args is taken by value so the strings that argv points into live through the whole run.
int RunWith(CNoteApp& app, std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return app.RunProgram(static_cast<int>(argv.size()), argv.data());
}

}  // namespace

TEST(DocumentApp, StartedWithoutACommandLineMakesANewDocumentAndEndsWhenClosed) {
    TestMachine m;
    g_heard.clear();
    CNoteApp app;
    EXPECT_EQ(RunWith(app, {"notes"}), 0);
    EXPECT_EQ(g_heard, (std::vector<std::string>{"new", "view of the document"}));
    EXPECT_FALSE(IsWindow(app.frame)) << "closing the frame ended the program";
    // No file was opened, so nothing joins the recent list.
    EXPECT_TRUE(app.RecentFiles().empty());
    EXPECT_EQ(app.ProfileKey(), "Software\\Vyx Test\\framework_tests") << "the program's name";
}

TEST(DocumentApp, FrameHasTheKindsMenuAcceleratorsAndToolBarAndExitsFromItsMenu) {
    TestMachine m;
    g_heard.clear();
    std::string error;
    ASSERT_TRUE(ui::AddSteps("menu 57601\nmenu 57665", error)) << error;
    // Ctrl+O typed in the view before the menu steps: the frame's accelerator.
    struct Key { UINT message; WPARAM key; } keys[] = {
        {WM_KEYDOWN, VK_CONTROL}, {WM_KEYDOWN, 'O'}, {WM_KEYUP, 'O'}, {WM_KEYUP, VK_CONTROL}};
    class CTypingApp : public CNoteApp {
    public:
        const Key* keys = nullptr;
        size_t count = 0;
        BOOL InitInstance() override {
            if (!CNoteApp::InitInstance()) return FALSE;
            // The single view is the frame's child with the first pane id.
            HWND view = GetDlgItem(frame, kPaneFirstId);
            EXPECT_NE(GetMenu(frame), nullptr);
            char title[32] = "";
            GetWindowTextA(frame, title, sizeof title);
            EXPECT_STREQ(title, "Notes");
            RECT place{};
            GetWindowRect(frame, &place);
            EXPECT_GT(place.right - place.left, 100) << "the system's default size";
            EXPECT_GT(place.bottom - place.top, 100);
            auto* noteFrame = dynamic_cast<CNoteFrame*>(MainWindow());
            EXPECT_EQ(noteFrame->toolBar_.Buttons(), (std::vector<UINT>{57601, 0, 57665}));
            // Posted to the view, these keys wait in the queue; the frame's accelerator turns
            // Ctrl+O into command 57601, heard once before the menu steps repeat it.
            for (size_t i = 0; i < count; ++i) PostMessageA(view, keys[i].message, keys[i].key, 0);
            return TRUE;
        }
    } typing;
    // Left open so the queued menu step 57665 is what ends the program.
    typing.closeAtOnce = false;
    typing.keys = keys;
    typing.count = std::size(keys);
    EXPECT_EQ(RunWith(typing, {"notes"}), 0);
    EXPECT_FALSE(IsWindow(typing.frame)) << "Exit closed the frame and ended the program";
    EXPECT_EQ(g_heard, (std::vector<std::string>{"new", "view of the document", "open command",
                                                 "open command"}));
    std::vector<ui::Shown> shown = ui::ReadShown();
    ASSERT_GE(shown.size(), 2u);
    // The last two records are the two menu items the steps chose.
    EXPECT_EQ(shown[shown.size() - 2].caption, "&Open...\tCtrl+O");
    EXPECT_EQ(shown.back().caption, "E&xit");
}

TEST(DocumentApp, CommandLineOpensTheFileAndRemembersIt) {
    TestMachine m;
    // The file is created in lower case and opened as C:\REPORT.TXT; the document keeps the
    // spelling it was given.
    std::ofstream(m.DriveC() / "report.txt") << "text";
    g_heard.clear();
    {
        CNoteApp app;
        EXPECT_EQ(RunWith(app, {"notes", "C:\\REPORT.TXT"}), 0);
        EXPECT_EQ(g_heard, (std::vector<std::string>{"open C:\\REPORT.TXT", "view of the document"}));
        EXPECT_EQ(app.DocumentKind()->Document()->PathName(), "C:\\REPORT.TXT");
    }
    // The next start finds the file in its recent-file list.
    CNoteApp again;
    // Reading the same key without running shows the first run stored its opened file there.
    again.SetRegistryKey("Vyx Test");
    again.LoadStdProfileSettings(2);
    EXPECT_EQ(again.RecentFiles(), std::vector<std::string>{"C:\\REPORT.TXT"});

    // A file that cannot be opened fails the start: no frame, no loop.
    g_heard.clear();
    CNoteApp missing;
    // RunProgram still returns 0 when the start fails; only the open attempt is heard and no view
    // is made.
    EXPECT_EQ(RunWith(missing, {"notes", "C:\\missing.txt"}), 0);
    EXPECT_EQ(g_heard, std::vector<std::string>{"open C:\\missing.txt"});
    EXPECT_EQ(missing.MainWindow(), nullptr);
}

TEST(DocumentApp, RecentFileListKeepsTheNewestFirstWithoutDuplicates) {
    TestMachine m;
    CNoteApp app;
    // Trace with capacity 3: a; then b,a; A.TXT matches a ignoring case and moves to the front as
    // A.TXT,b; c gives c,A.TXT,b; d pushes b out, leaving d,c,A.TXT.
    app.LoadStdProfileSettings(3);
    for (const char* path : {"C:\\a.txt", "C:\\b.txt", "C:\\A.TXT", "C:\\c.txt", "C:\\d.txt"})
        app.AddToRecentFileList(path);
    EXPECT_EQ(app.RecentFiles(), (std::vector<std::string>{"C:\\d.txt", "C:\\c.txt", "C:\\A.TXT"}));
}

TEST(DocumentApp, TemplateMadeProgramMakesANewDocumentWhateverItsCommandLineAndKeepsItsRecentFiles) {
    TestMachine m;
    std::ofstream(m.DriveC() / "report.txt") << "text";
    g_heard.clear();
    class CRememberingApp : public CNoteApp {
    public:
        BOOL InitInstance() override {
            if (!CNoteApp::InitInstance()) return FALSE;
            // Added after the base InitInstance has posted its close, which is still waiting for
            // the loop.
            AddToRecentFileList("C:\\REPORT.TXT");
            return TRUE;
        }
    } app;
    app.templateMade = true;
    EXPECT_EQ(RunWith(app, {"notes", "C:\\REPORT.TXT"}), 0);
    EXPECT_EQ(g_heard, (std::vector<std::string>{"new", "view of the document"}))
        << "the command line names no document";
    EXPECT_EQ(app.ProfileKey(), "Software\\Vyx Framework Applications\\framework_tests");

    // Written back at exit, four entries, below the default key.
    HKEY key = nullptr;
    std::string recent = app.ProfileKey() + "\\Recent File List";
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, recent.c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);
    std::vector<std::string> entries;
    // Each slot is reported as its text or as "missing", so written-but-empty slots and absent
    // ones can be told apart.
    for (const char* name : {"File1", "File2", "File3", "File4", "File5"}) {
        char text[64] = "?";
        DWORD size = sizeof text;
        LONG status =
            RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size);
        entries.push_back(status == ERROR_SUCCESS ? text : "missing");
    }
    RegCloseKey(key);
    EXPECT_EQ(entries, (std::vector<std::string>{"C:\\REPORT.TXT", "", "", "", "missing"}));
}
