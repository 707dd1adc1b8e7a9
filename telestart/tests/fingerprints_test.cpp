/*
 * Checks fingerprint matching and the dialog searches on windows made in this process: "#32770"
 * dialogs whose child controls get a given class and identifier. The fixture registers plain
 * window classes for the custom names the fingerprints use. It creates dialogs as popups or as
 * children, and records only the top-level ones for destruction, which takes their children with
 * them. Cases cover missing identifiers, wrong classes, case-insensitive names, pairs with any
 * identifier, grandchildren, and the search through child dialogs.
 */
#include "fingerprints.h"

#include <gtest/gtest.h>

#include <vector>

#include "testing/test_machine.h"
#include "win32.h"

namespace {

using vyx::testing::TestMachine;

struct Child {
    const char* className;
    int id;
};

void RegisterPlainClass(const char* name) {
    // Only the procedure and name are set; the result is not checked, so a class already
    // registered by an earlier test stays in use.
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = name;
    RegisterClassA(&wc);
}

class FingerprintTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Loads the common controls, so that SysListView32, SysTabControl32 and msctls_trackbar32
        // children can be created.
        InitCommonControls();
        for (const char* name : {"BackgroundPreview", "BackgroundPreview2", "Monitor32"})
            RegisterPlainClass(name);
    }
    void TearDown() override {
        // Destroying a top-level window destroys its children too, which is why Dialog records
        // only parentless ones.
        for (HWND w : windows_) DestroyWindow(w);
    }

    HWND Dialog(HWND parent) {
        // A dialog with a parent is made WS_CHILD, so it becomes a direct child of that parent for
        // the searches.
        HWND w = CreateWindowExA(0, "#32770", "", parent ? WS_CHILD : WS_POPUP, 0, 0, 200, 100,
                                 parent, nullptr, nullptr, nullptr);
        if (!parent) windows_.push_back(w);
        return w;
    }
    static void Add(HWND parent, const std::vector<Child>& children) {
        // The identifier goes in the menu argument, which for a child window is the control
        // identifier that GetDlgCtrlID reads back.
        for (const Child& c : children)
            CreateWindowExA(0, c.className, "", WS_CHILD, 0, 0, 10, 10, parent,
                            reinterpret_cast<HMENU>(INT_PTR(c.id)), nullptr, nullptr);
    }

    TestMachine machine_;
    std::vector<HWND> windows_;
};

// The same classes and identifiers as the kOpenTvPage table.
const std::vector<Child> kTvPage = {
    {"Button", 273}, {"ComboBox", 270}, {"Static", 275}, {"Button", 1218}, {"Button", 1623}};

TEST_F(FingerprintTest, EveryPairNeedsADirectChildOfThatClassAndIdentifier) {
    struct Case {
        const char* what;
        const Fingerprint& fingerprint;
        std::vector<Child> children;
        bool matches;
    };
    // The Settings case adds a Button 1802 no pair names: extra children never prevent a match.
    const Case cases[] = {
        {"the TV page", kOpenTvPage, kTvPage, true},
        {"one identifier missing", kOpenTvPage,
         {{"Button", 273}, {"ComboBox", 270}, {"Static", 275}, {"Button", 1218}}, false},
        {"right identifier, wrong class", kOpenTvPage,
         {{"Static", 273}, {"ComboBox", 270}, {"Static", 275}, {"Button", 1218}, {"Button", 1623}},
         false},
        {"class names ignore case", kBackgroundPageOlder,
         {{"backgroundpreview", 1108}, {"LISTBOX", 1100}, {"ListBox", 1101}}, true},
        {"newer Background: any identifier", kBackgroundPageNewer,
         {{"BackgroundPreview2", 7}, {"SysListView32", 0}}, true},
        {"newer Background without its list", kBackgroundPageNewer,
         {{"BackgroundPreview2", 7}}, false},
        {"the Settings page", kSettingsPage,
         {{"Button", 1217}, {"ComboBox", 1807}, {"Static", 1206}, {"Button", 1218},
          {"msctls_trackbar32", 1808}, {"Button", 1805}, {"Button", 1802}},
         true},
        {"a sheet frame", kPropertySheetFrame,
         {{"Button", 1}, {"Button", 2}, {"Button", 12321}, {"Button", 9}, {"SysTabControl32", 12320}},
         true},
    };
    for (const Case& c : cases) {
        HWND dialog = Dialog(nullptr);
        Add(dialog, c.children);
        EXPECT_EQ(MatchesFingerprint(dialog, c.fingerprint), c.matches) << c.what;
    }
}

TEST_F(FingerprintTest, ControlsOfAGrandchildDoNotCount) {
    HWND dialog = Dialog(nullptr);
    // The Static window sits between the dialog and the controls, making them grandchildren.
    HWND group = CreateWindowExA(0, "Static", "", WS_CHILD, 0, 0, 100, 100, dialog, nullptr,
                                 nullptr, nullptr);
    Add(group, kTvPage);
    EXPECT_FALSE(MatchesFingerprint(dialog, kOpenTvPage));
}

TEST_F(FingerprintTest, ChildDialogsOfTopLevelDialogsAreSearched) {
    HWND plain = Dialog(nullptr);
    // This child dialog does not match, so the search must pass over it and over its top-level
    // dialog.
    Add(Dialog(plain), {{"Button", 1}});
    HWND sheet = Dialog(nullptr);
    HWND page = Dialog(sheet);
    Add(page, kTvPage);

    DialogPair found =
        FindChildDialog([](HWND, HWND child) { return MatchesFingerprint(child, kOpenTvPage); });
    EXPECT_EQ(found.topLevel, sheet);
    EXPECT_EQ(found.child, page);
    EXPECT_EQ(FindChildDialogOf(sheet, kOpenTvPage), page);
    // The plain dialog's only child dialog lacks the page's controls.
    EXPECT_EQ(FindChildDialogOf(plain, kOpenTvPage), nullptr);
}

}  // namespace
