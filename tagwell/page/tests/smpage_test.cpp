// The Setting Manager page in a sheet of the platform: its rows and labels,
// the tag buttons with their boxes, the layout without add and delete, the
// switches, the reload another process asks for, and the help popup.
#include <gtest/gtest.h>

#include "helppopup.h"
#include "page_ids.h"
#include "page_machine.h"
#include "paths.h"
#include "statusvalues.h"
#include "taglist.h"
#include "testing/golden.h"
#include "testing/screen.h"
#include "utility_values.h"
#include "user32/harness/ui_driver.h"
#include "user32/harness/ui_record.h"

using namespace page_test;
namespace ui = vyx::user32::ui;

namespace {

// Style flags every message box on the page is expected to carry: a warning with OK, a yes/no
// question, and an information box with OK, all system-modal.
constexpr DWORD kWarning = MB_OK | MB_ICONWARNING | MB_SYSTEMMODAL;
constexpr DWORD kQuestion = MB_YESNO | MB_ICONQUESTION | MB_SYSTEMMODAL;
constexpr DWORD kInformation = MB_OK | MB_ICONINFORMATION | MB_SYSTEMMODAL;

// Returns the control's screen rectangle as offsets from the page's top-left corner, so positions
// from two separately opened pages can be compared wherever the sheet appears.
RECT InPage(HWND page, HWND control) {
    RECT r, p;
    GetWindowRect(control, &r);
    GetWindowRect(page, &p);
    return RECT{r.left - p.left, r.top - p.top, r.right - p.left, r.bottom - p.top};
}

// Checks one recorded shown entry against a page message box; `what` labels each failure so a
// loop's failing case can be told apart.
void ExpectBox(const ui::Shown& box, const std::string& text, DWORD style, const char* what) {
    EXPECT_EQ(box.kind, "messagebox") << what;
    EXPECT_EQ(box.caption, "Setting Manager") << what;
    EXPECT_EQ(box.text, text) << what;
    EXPECT_EQ(box.style, style) << what;
}

}  // namespace

TEST(Page, OpensWithGameRowsThenNormalRowsAndTheFirstSelected) {
    PageMachine m;
    // The rows are expected as Arcade, Desk, Racer.exe, which is not the order the tags were added
    // here.
    m.AddTag(true, "Racer.exe");
    m.AddTag(false, "Desk");
    m.AddTag(false, "Arcade");
    OpenPage page;
    EXPECT_EQ(page.Rows(), (std::vector<std::string>{"Arcade", "Desk", "Racer.exe"}));
    EXPECT_EQ(page.SelectedRow(), 0);
    EXPECT_EQ(page.Text(IDC_ENABLE_TAG), "Enable tag  -> Arcade");
    EXPECT_EQ(page.Text(IDC_TAGS_LABEL), "Existed setting tags :");
    EXPECT_EQ(page.Text(IDC_SAVE), "Save");
    ASSERT_NE(page.Page().ValueView(), nullptr);
    // A selected tag fills the value view's tree, so at least one item must be present.
    EXPECT_GT(TreeView_GetCount(page.Page().ValueView()->TreePane()->Handle()), 0u);
    // A normal tag: the game switches are off.
    EXPECT_FALSE(IsWindowEnabled(page.Control(IDC_ENABLE_TAG)));
    EXPECT_FALSE(IsWindowEnabled(page.Control(IDC_LOAD_DEFAULT)));
    // While the page is open its window handle, cut to a DWORD, is published in the status; after
    // Close the test expects 0xFFFFFFFF there.
    EXPECT_EQ(m.Status(kSMPageHandle), DWORD(UINT_PTR(page.Window())));

    page.SelectRow("Racer.exe");
    EXPECT_EQ(page.Text(IDC_ENABLE_TAG), "Enable tag  -> Racer.exe");
    EXPECT_TRUE(IsWindowEnabled(page.Control(IDC_ENABLE_TAG)));
    // The game tag as added has its enable box checked when its row is selected.
    EXPECT_EQ(IsDlgButtonChecked(page.Window(), IDC_ENABLE_TAG), UINT(BST_CHECKED));
    page.Close();
    EXPECT_EQ(m.Status(kSMPageHandle), 0xFFFFFFFFu);
}

// Without add and delete, Rename takes Add Normal Tag's place up to its own
// right edge and Load Default Setting takes Rename's old row.
TEST(Page, LayoutWithoutAddAndDelete) {
    // The first page is opened in an inner block so it is closed before the second machine is
    // built.
    RECT add, rename, loadDefault;
    {
        PageMachine m(PageDescription(), 0);
        OpenPage page;
        add = InPage(page.Window(), page.Control(IDC_ADD_NORMAL));
        rename = InPage(page.Window(), page.Control(IDC_RENAME));
        loadDefault = InPage(page.Window(), page.Control(IDC_LOAD_DEFAULT));
    }
    // Only the second PageMachine argument differs from the first machine; with 1 the add and
    // delete buttons are expected to be hidden.
    PageMachine m(PageDescription(), 1);
    OpenPage page;
    RECT r = InPage(page.Window(), page.Control(IDC_RENAME));
    RECT d = InPage(page.Window(), page.Control(IDC_LOAD_DEFAULT));
    EXPECT_EQ(r.left, add.left);
    EXPECT_EQ(r.top, add.top);
    EXPECT_EQ(r.bottom, add.bottom);
    // Rename starts where Add Normal Tag was but keeps its own right edge, so it is not stretched
    // to Add's width.
    EXPECT_EQ(r.right, rename.right);
    EXPECT_EQ(d.left, add.left);
    EXPECT_EQ(d.top, rename.top);
    EXPECT_EQ(d.right, rename.right);
    EXPECT_EQ(d.bottom, rename.bottom);
    // Load Default must really have moved, not merely kept the place it already had.
    EXPECT_NE(d.top, loadDefault.top);
    for (int hidden : {IDC_ADD_NORMAL, IDC_ADD_GAME, IDC_DELETE})
        EXPECT_FALSE(IsWindowVisible(page.Control(hidden))) << hidden;
    for (int shown : {IDC_RENAME, IDC_LOAD_DEFAULT, IDC_ENABLE_TAG, IDC_ENABLE_SM, IDC_SAVE, IDC_LOAD})
        EXPECT_TRUE(IsWindowVisible(page.Control(shown))) << shown;
}

TEST(Page, EmptyStoreAnswersEveryTagButtonWithNoTagSelected) {
    PageMachine m;
    OpenPage page;
    EXPECT_TRUE(page.Rows().empty());
    EXPECT_EQ(page.Text(IDC_ENABLE_TAG), "Enable tag  ");
    EXPECT_EQ(TreeView_GetCount(page.Page().ValueView()->TreePane()->Handle()), 0u);
    EXPECT_FALSE(IsWindowEnabled(page.Control(IDC_LOAD_DEFAULT)));  // no default list
    for (int id : {IDC_DELETE, IDC_RENAME, IDC_SAVE, IDC_LOAD, IDC_LOAD_DEFAULT}) {
        // Counts the records shown so far, so BoxesSince returns only the boxes this click
        // produced.
        size_t before = ui::ReadShown().size();
        // Each button is enabled by hand first so the click reaches the page even if it was
        // disabled; with no rows, every one of them must answer with the same single warning.
        EnableWindow(page.Control(id), TRUE);
        page.Click(id, "answer OK");
        auto boxes = BoxesSince(before);
        ASSERT_EQ(boxes.size(), 1u) << id;
        ExpectBox(boxes[0], "No tag selected.", kWarning, "no tag");
    }
}

// Names another row holds in any case are refused, and so are names the
// store would not keep; nothing changes.
TEST(Page, AddNormalTagRefusesNamesAndSelectsTheNewRow) {
    PageMachine m;
    m.AddTag(false, "Desk");
    OpenPage page;
    struct Case {
        const char* name;
        const char* box;
    } refused[] = {{"DESK", "DESK exist."}, {"error", "error cannot be used as a tag name."}};
    for (const Case& c : refused) {
        size_t before = ui::ReadShown().size();
        page.Click(IDC_ADD_NORMAL,
                   std::string("type 1068 \"") + c.name + "\"\nclick 1\nanswer OK");
        auto boxes = BoxesSince(before);
        ASSERT_EQ(boxes.size(), 2u) << c.name;
        // The first record is the Add Tag dialog itself; the warning comes second.
        EXPECT_EQ(boxes[0].templateId, IDD_ADDTAG);
        ExpectBox(boxes[1], c.box, kWarning, c.name);
    }
    EXPECT_EQ(page.Rows(), std::vector<std::string>{"Desk"});

    page.Click(IDC_ADD_NORMAL, "type 1068 \"Arcade\"\nclick 1");
    EXPECT_EQ(page.Rows(), (std::vector<std::string>{"Arcade", "Desk"}));
    EXPECT_EQ(page.SelectedRow(), 0);
    EXPECT_EQ(page.Text(IDC_ENABLE_TAG), "Enable tag  -> Arcade");
    TagList list;
    EXPECT_EQ(list.NormalTags().size(), 2u);
}

// A game is chosen in the file-open dialog; one whose executable a game tag
// already has (in any case) is refused.
TEST(Page, AddAutoDetectTagRefusesAnExecutableAlreadyListed) {
    PageMachine m;
    // The game tag is listed with a lower-case executable, while the file chosen below is
    // upper-case.
    m.AddTag(true, "Racer", "racer.exe");
    CreateDirectoryA("C:\\Games", nullptr);
    for (const char* exe : {"C:\\Games\\RACER.EXE", "C:\\Games\\Pinball.exe"})
        m.WriteText(exe, "MZ");
    OpenPage page;
    size_t before = ui::ReadShown().size();
    // Steps quote as C does: a backslash is written twice.
    page.Click(IDC_ADD_GAME, "file \"C:\\\\Games\\\\RACER.EXE\"\nanswer OK");
    auto boxes = BoxesSince(before);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].caption, "Open");
    ExpectBox(boxes[1], "RACER.EXE exist.", kWarning, "listed");
    EXPECT_EQ(page.Rows(), std::vector<std::string>{"Racer"});

    page.Click(IDC_ADD_GAME, "file \"C:\\\\Games\\\\Pinball.exe\"");
    EXPECT_EQ(page.Rows(), (std::vector<std::string>{"Pinball.exe", "Racer"}));
    EXPECT_EQ(page.SelectedRow(), 0);
    EXPECT_TRUE(IsWindowEnabled(page.Control(IDC_ENABLE_TAG)));
    int found = 0, slot = -1;
    // The lookup uses the lower-case name of the newly added game and must find it.
    EXPECT_TRUE(TagList::FindGameTagByExe(false, "pinball.exe", &found, &slot) && found);
}

TEST(Page, RenameRefusesAnotherRowsNameInAnyCaseAndChangesItsOwnCase) {
    PageMachine m;
    m.AddTag(false, "Arcade");
    m.AddTag(false, "Desk");
    OpenPage page;  // Arcade selected
    // "desk" clashes with the other row in a different case; "Arcade" is the selected row's own
    // unchanged name, and that is refused too.
    for (const char* name : {"desk", "Arcade"}) {
        size_t before = ui::ReadShown().size();
        page.Click(IDC_RENAME, std::string("type 1068 \"") + name + "\"\nclick 1\nanswer OK");
        auto boxes = BoxesSince(before);
        ASSERT_EQ(boxes.size(), 2u) << name;
        // The rename dialog must show the typed name in its edit before the warning.
        EXPECT_EQ(boxes[0].controls[IDC_NAME_EDIT], name);
        ExpectBox(boxes[1], std::string(name) + " exist.", kWarning, name);
    }
    // A name that differs from the row's own name only in case is accepted.
    page.Click(IDC_RENAME, "type 1068 \"ARCADE\"\nclick 1");
    EXPECT_EQ(page.Rows(), (std::vector<std::string>{"ARCADE", "Desk"}));
    EXPECT_EQ(page.Text(IDC_ENABLE_TAG), "Enable tag  -> ARCADE");
    TagList list;
    size_t position = 0;
    EXPECT_TRUE(list.FindTagByName(false, "ARCADE", &position));
    EXPECT_EQ(list.NormalTags()[position].name, "ARCADE");
}

TEST(Page, DeleteMovesTheSelectionAndTheLabel) {
    PageMachine m;
    m.AddTag(false, "Arcade");
    m.AddTag(false, "Desk");
    OpenPage page;
    size_t before = ui::ReadShown().size();
    // Answering No leaves both rows in place; that question still counts among the two boxes
    // checked below.
    page.Click(IDC_DELETE, "answer No");
    EXPECT_EQ(page.Rows().size(), 2u);
    page.Click(IDC_DELETE, "answer Yes");
    auto boxes = BoxesSince(before);
    ASSERT_EQ(boxes.size(), 2u);
    // The question names the selected row, Arcade, which is row 0.
    ExpectBox(boxes[0], "Do you really want to delete Arcade ?", kQuestion, "delete");
    EXPECT_EQ(page.Rows(), std::vector<std::string>{"Desk"});
    EXPECT_EQ(page.SelectedRow(), 0);
    EXPECT_EQ(page.Text(IDC_ENABLE_TAG), "Enable tag  -> Desk");
    page.Click(IDC_DELETE, "answer Yes");
    EXPECT_TRUE(page.Rows().empty());
    // With the last row gone the label loses its arrow and tag name.
    EXPECT_EQ(page.Text(IDC_ENABLE_TAG), "Enable tag  ");
    EXPECT_EQ(TagList().NormalTags().size(), 0u);
}

// A missing setting file drops the tag; a damaged one is kept aside first.
TEST(Page, TagWhoseSettingsCannotBeLoadedIsDroppedAndItsFileKept) {
    PageMachine m;
    m.AddTag(false, "Arcade");
    m.AddTag(false, "Broken");
    m.AddTag(false, "Desk");
    TagList list;
    // Index 0 is Arcade and index 1 is Broken, in the order they were added.
    std::string arcade = ProfileDirectory() + "\\" + list.NormalTags()[0].settingFile;
    std::string broken = ProfileDirectory() + "\\" + list.NormalTags()[1].settingFile;
    DeleteFileA(arcade.c_str());
    m.WriteText(broken, "[Display]\r\n011C=0\r\n");  // no root value
    std::string error;
    // The warning about damaged files appears while the page opens, so its answer has to be queued
    // before OpenPage.
    ASSERT_TRUE(ui::AddSteps("answer OK", error));  // the damaged-files warning
    OpenPage page;
    // Clears any step left unused so it cannot answer a box in a later test.
    ui::ClearSteps();
    // Arcade went at once; Broken, row 0 after it, went too; Desk stays.
    EXPECT_EQ(page.Rows(), std::vector<std::string>{"Desk"});
    EXPECT_EQ(page.SelectedRow(), 0);
    EXPECT_TRUE(m.Exists(broken + ".old"));
    EXPECT_EQ(TagList().NormalTags().size(), 1u);
}

TEST(Page, SaveAndLoadReportTheirResult) {
    PageMachine m;
    m.AddTag(false, "Desk");
    OpenPage page;
    size_t before = ui::ReadShown().size();
    page.Click(IDC_SAVE, "answer Yes\nanswer OK");
    page.Click(IDC_LOAD, "answer Yes\nanswer OK");
    auto boxes = BoxesSince(before);
    // Each action asks first and then reports, giving two boxes per click.
    ASSERT_EQ(boxes.size(), 4u);
    ExpectBox(boxes[0], "Do you really want to save system setting to <Desk> ?", kQuestion, "ask");
    ExpectBox(boxes[1], "Save succeeded!", kInformation, "saved");
    ExpectBox(boxes[2], "Do you really want to load <Desk> setting to system ?", kQuestion, "ask");
    ExpectBox(boxes[3], "Load succeeded!", kInformation, "loaded");
}

// Without the 3D module a capture is incomplete: Save says so and leaves
// the tag's file as it was, and a new tag still loads.
TEST(Page, SaveWithAMissingModuleFailsAndKeepsTheFile) {
    PageMachine m(PageDescription(32, {"vyxut3d.dll"}));
    m.AddTag(false, "Desk");
    TagList list;
    std::string file = ProfileDirectory() + "\\" + list.NormalTags()[0].settingFile;
    // The 000V marker is checked after the failed save to show the file was not rewritten.
    m.WriteText(file, "[Display]\r\n000V=kept\r\n011C=0\r\n011Nx=0\r\n011ID=1\r\n011V=1\r\n");
    OpenPage page;
    size_t before = ui::ReadShown().size();
    page.Click(IDC_SAVE, "answer Yes\nanswer OK");
    auto boxes = BoxesSince(before);
    ASSERT_EQ(boxes.size(), 2u);
    ExpectBox(boxes[1], "Save failed!", kWarning, "failed");
    // GetPrivateProfileStringA falls back to an empty string when the key is gone, and that would
    // fail the check.
    char value[32] = "";
    GetPrivateProfileStringA("Display", "000V", "", value, sizeof value, file.c_str());
    EXPECT_STREQ(value, "kept");

    // Adding a tag still works after the failed save.
    page.Click(IDC_ADD_NORMAL, "type 1068 \"Arcade\"\nclick 1");
    EXPECT_EQ(page.Rows(), (std::vector<std::string>{"Arcade", "Desk"}));
    EXPECT_EQ(page.Text(IDC_ENABLE_TAG), "Enable tag  -> Arcade");
}

TEST(Page, LoadDefaultSettingWithAndWithoutADefaultEntry) {
    PageMachine m;
    m.ShipDefaultGame("Racer.exe");
    m.AddTag(true, "Racer.exe");
    m.AddTag(true, "Other.exe");
    // Other.exe sorts before Racer.exe, so it is row 0 and selected on opening.
    OpenPage page;  // Other.exe selected
    EXPECT_TRUE(IsWindowEnabled(page.Control(IDC_LOAD_DEFAULT)));
    size_t before = ui::ReadShown().size();
    // Without a shipped default only one warning is shown, and nothing is asked.
    page.Click(IDC_LOAD_DEFAULT, "answer OK");
    page.SelectRow("Racer.exe");
    page.Click(IDC_LOAD_DEFAULT, "answer Yes\nanswer OK");
    auto boxes = BoxesSince(before);
    ASSERT_EQ(boxes.size(), 3u);
    ExpectBox(boxes[0], "<Other.exe> has no default setting !", kWarning, "none");
    ExpectBox(boxes[1],
              "Do you really want to replace current setting of <Racer.exe> with its default "
              "setting?",
              kQuestion, "ask");
    ExpectBox(boxes[2], "Load succeeded!", kInformation, "done");
    TagList list;
    size_t position = 0;
    ASSERT_TRUE(list.FindTagByName(true, "Racer.exe", &position));
    std::string file = ProfileDirectory() + "\\" + list.GameTags()[position].settingFile;
    // These values are the ones the test expects from the default shipped for Racer.exe;
    // GetPrivateProfileIntA gives -1 when a key is missing.
    EXPECT_EQ(GetPrivateProfileIntA("Gamma", "000ID", -1, file.c_str()), 7u);
    EXPECT_EQ(GetPrivateProfileIntA("Gamma", "011V", -1, file.c_str()), 150u);
}

TEST(Page, EnableTagWritesTheSwitchAtOnce) {
    PageMachine m;
    // AddTag returns the game tag's slot, which is used to read its status directly.
    int slot = m.AddTag(true, "Racer.exe");
    OpenPage page;
    // No steps are queued: the click writes the switch with no box, turning enable from 1 to 0
    // while auto-restore keeps 1.
    page.Click(IDC_ENABLE_TAG);
    int enable = -1, autoRestore = -1;
    char hotKey = 0;
    TagList().GetGameTagStatus(slot, &enable, &autoRestore, &hotKey);
    EXPECT_EQ(enable, 0);
    EXPECT_EQ(autoRestore, 1);
}

TEST(Page, EnableSettingManagerAnsweredNoChangesNothing) {
    PageMachine m;
    OpenPage page;
    size_t before = ui::ReadShown().size();
    // Answering No to the restart question must leave both the check box and the stored switch
    // off.
    page.Click(IDC_ENABLE_SM, "answer No");
    auto boxes = BoxesSince(before);
    ASSERT_EQ(boxes.size(), 1u);
    ExpectBox(boxes[0],
              "You must restart your computer before the new settings will take effect.\n\nDo "
              "you want to restart your computer now?",
              kQuestion, "restart");
    EXPECT_EQ(IsDlgButtonChecked(page.Window(), IDC_ENABLE_SM), UINT(BST_UNCHECKED));
    EXPECT_EQ(m.Status(kEnableSM), 0u);
}

TEST(Page, ReloadShowsTagsAddedElsewhereAndSelectsTheLast) {
    PageMachine m;
    m.AddTag(false, "Desk");
    OpenPage page;
    // The tag is added behind the open page, which sees it only after the reload message.
    m.AddTag(true, "Racer.exe");
    // Sent synchronously as another process would send it; the page rebuilds its rows and selects
    // the last one, index 1.
    SendMessageA(page.Window(), SMMSG_RELOAD_TAGS, 0, 0);
    EXPECT_EQ(page.Rows(), (std::vector<std::string>{"Desk", "Racer.exe"}));
    EXPECT_EQ(page.SelectedRow(), 1);
    EXPECT_EQ(page.Text(IDC_ENABLE_TAG), "Enable tag  -> Racer.exe");
}

// One line unless wider than 300 pixels; kept 5 pixels inside the monitor.
TEST(HelpPopupPlace, SizeAndMonitorEdges) {
    // One line of text gets 10 pixels added to each side: 120x13 becomes 130x23.
    EXPECT_EQ(HelpPopup::SizeForText(SIZE{120, 13}).cx, 130);
    EXPECT_EQ(HelpPopup::SizeForText(SIZE{120, 13}).cy, 23);
    // Width stops at 310 for text 300 or more wide.
    EXPECT_EQ(HelpPopup::SizeForText(SIZE{300, 13}).cx, 310);
    EXPECT_EQ(HelpPopup::SizeForText(SIZE{301, 13}).cx, 310);
    // Text 301 wide needs 2 lines: 2*28-5 = 51; 700 needs 3 lines: 3*28-5 = 79.
    EXPECT_EQ(HelpPopup::SizeForText(SIZE{301, 13}).cy, 2 * 28 - 5);
    EXPECT_EQ(HelpPopup::SizeForText(SIZE{700, 13}).cy, 3 * 28 - 5);
    RECT monitor{0, 0, 1024, 768};
    RECT inside = HelpPopup::PlaceAt(POINT{100, 100}, SIZE{130, 23}, monitor);
    EXPECT_EQ(inside.left, 100);
    EXPECT_EQ(inside.top, 100);
    // At 1000,760 a 130x23 popup would end at 1130,783, so it is pulled back to end at 1019,763, 5
    // pixels inside the monitor.
    RECT corner = HelpPopup::PlaceAt(POINT{1000, 760}, SIZE{130, 23}, monitor);
    EXPECT_EQ(corner.right, 1024 - 5);
    EXPECT_EQ(corner.bottom, 768 - 5);
}

TEST(Page, HelpOpensAPopupThatThePageForgetsWhenItGoes) {
    PageMachine m;
    OpenPage page;
    HELPINFO help{};
    help.cbSize = sizeof help;
    help.iContextType = HELPINFO_WINDOW;
    help.iCtrlId = IDC_SAVE;
    help.hItemHandle = page.Control(IDC_SAVE);
    // The mouse lies near the right edge, so the popup has to be pulled inside the monitor.
    help.MousePos = POINT{1000, 100};
    SendMessageA(page.Window(), WM_HELP, 0, reinterpret_cast<LPARAM>(&help));
    HelpPopup* popup = page.Page().OpenHelpPopup();
    ASSERT_NE(popup, nullptr);
    RECT r;
    GetWindowRect(popup->Handle(), &r);
    EXPECT_LE(r.right, 1024 - 5);
    // Destroying the popup's window by itself must clear the page's pointer to it.
    DestroyWindow(popup->Handle());
    EXPECT_EQ(page.Page().OpenHelpPopup(), nullptr);
    // A click in the page closes an open popup.
    SendMessageA(page.Window(), WM_HELP, 0, reinterpret_cast<LPARAM>(&help));
    ASSERT_NE(page.Page().OpenHelpPopup(), nullptr);
    // A left-button release in the page closes the popup and clears the pointer.
    SendMessageA(page.Window(), WM_LBUTTONUP, 0, 0);
    EXPECT_EQ(page.Page().OpenHelpPopup(), nullptr);
}

TEST(Page, GermanMachineShowsGermanTexts) {
    // The machine's language value is set to 0x407.
    PageMachine m(PageDescription().Set("machine", "language", "0x407"));
    OpenPage page;
    char english[64] = "Existed setting tags :";
    // The label must differ from the English text and match the string-table entry loaded below.
    EXPECT_NE(page.Text(IDC_TAGS_LABEL), english);
    char german[64] = "";
    LoadStringA(nullptr, IDS_TAGS_LABEL, german, sizeof german);
    EXPECT_EQ(page.Text(IDC_TAGS_LABEL), german);
}

// The page as a user sees it: game and normal rows, the value view, the
// background above 8 bits per pixel and the logo beside the sheet's buttons
// (the values name missing files, so Tagwell's own pictures stand in).
class PagePictures : public ::testing::TestWithParam<int> {};

TEST_P(PagePictures, ListValueViewAndLogo) {
    int bits = GetParam();
    // Bits per pixel come from the parameter; the background value names a file that does not
    // exist.
    PageMachine m(PageDescription(bits));
    SetUtilityValue("PAGE_BACKGROUNDFILE", "C:\\Vyx\\missing.bmp");
    m.AddTag(true, "Racer.exe");
    m.AddTag(false, "Desk");
    m.AddTag(false, "Arcade");
    OpenPage page;
    // The sheet is moved to a fixed place so the captured area is the same on every run.
    SetWindowPos(page.Sheet(), nullptr, 10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    RedrawWindow(page.Sheet(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    // The messages are pumped so all painting is finished before the screen is compared with the
    // golden picture.
    vyx::testing::PumpMessages();
    RECT area{};
    GetWindowRect(page.Sheet(), &area);
    vyx::testing::ExpectScreenMatchesGolden(area, "page_" + std::to_string(bits));
}

// Runs at 8 bits per pixel, where no background is drawn, and at 32, where it is.
INSTANTIATE_TEST_SUITE_P(Depths, PagePictures, ::testing::Values(8, 32));
