/*
 * Tests MessageBoxA under the UI driver. Steps queued with ui::AddSteps answer boxes whose caption
 * or text matches, a box with no matching step takes its default button, and ui::ReadShown returns
 * one record per box with its caption, text, style, buttons, result and who answered. One test
 * starts a helper process that finds the open box by class and caption, reads its controls and
 * clicks No. Others check that a pause step keeps the box up on the machine's clock, and measure
 * the box's text control from a timer callback that runs while the box is up.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "dialog_helpers.h"
#include "testing/test_machine.h"
#include "user32/harness/ui_driver.h"
#include "user32/harness/ui_record.h"
#include "win32.h"

using vyx::testing::TestMachine;
namespace ui = vyx::user32::ui;

TEST(MessageBox, AnswersAreRecordedAsShown) {
    TestMachine m;
    std::string error;
    // Each step answers with a button, either for any box or only for one whose caption or text
    // holds the quoted words.
    ASSERT_TRUE(ui::AddSteps("answer Yes caption \"Manager\"\n"
                             "answer No text \"delete\"\n"
                             "answer OK",
                             error))
        << error;
    const UINT question = MB_YESNO | MB_ICONQUESTION | MB_SYSTEMMODAL;
    // Steps are tried in order: the first box matches "Manager" and gets Yes; the next step needs
    // "delete", so the Load box takes its default, button 2, No; the third box matches; the fourth
    // takes the bare OK; with the steps used up, the last two take their default, the first
    // button, OK.
    struct Case {
        const char* caption;
        const char* text;
        UINT type;
        int expected;
        const char* buttons;
        const char* by;
    } cases[] = {
        {"Setting Manager", "Save new setting value?", question, IDYES, "Yes,No", "test"},
        // The next step wants "delete": this box takes its default button.
        {"Setting Manager", "Load <a> ?", question | MB_DEFBUTTON2, IDNO, "Yes,No", "default"},
        {"Setting Manager", "Do you really want to delete <a> ?", question, IDNO, "Yes,No",
         "test"},
        {"Vyx Information", "Setting management system files may be damaged.\n\nPlease "
                            "reinstall. ",
         MB_OK | MB_ICONWARNING | MB_SYSTEMMODAL, IDOK, "OK", "test"},
        {"ERROR", "Fail to create tooltip!", MB_OKCANCEL | MB_ICONERROR, IDOK, "OK,Cancel",
         "default"},
        {nullptr, "untitled", MB_OK | MB_ICONINFORMATION | MB_TOPMOST | MB_SETFOREGROUND, IDOK,
         "OK", "default"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MessageBoxA(nullptr, c.text, c.caption, c.type), c.expected) << c.text;

    auto shown = ui::ReadShown();
    ASSERT_EQ(shown.size(), std::size(cases));
    for (size_t i = 0; i < shown.size(); ++i) {
        const Case& c = cases[i];
        const ui::Shown& s = shown[i];
        EXPECT_EQ(s.kind, "messagebox");
        // A null caption is shown as "Error".
        EXPECT_EQ(s.caption, c.caption ? c.caption : "Error") << i;
        EXPECT_EQ(s.text, c.text) << i;
        EXPECT_EQ(s.style, c.type) << i;
        EXPECT_EQ(s.result, c.expected) << i;
        std::string buttons;
        // Joins the button names with commas to compare against the case.
        for (const std::string& b : s.buttons) buttons += (buttons.empty() ? "" : ",") + b;
        EXPECT_EQ(buttons, c.buttons) << i;
        EXPECT_EQ(s.by, c.by) << i;
        // No owner window was given.
        EXPECT_EQ(s.owner, 0u);
    }
    // A box is gone once answered.
    EXPECT_EQ(FindWindowA("#32770", "Setting Manager"), nullptr);
}

TEST(MessageBox, BadOwnerFails) {
    TestMachine m;
    SetLastError(0xdeadbeef);
    EXPECT_EQ(MessageBoxA(reinterpret_cast<HWND>(0x7654), "x", "y", MB_OK), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_WINDOW_HANDLE));
    EXPECT_TRUE(ui::ReadShown().empty());
}

// Run by SeenAndAnsweredByAnotherProcess: reads the open box as another
// program would, and answers No.
TEST(MessageBoxHelper, AnswerNo) {
    // Runs only when the parent test sets VYX_DIALOG_HELPER for this process.
    if (!std::getenv("VYX_DIALOG_HELPER")) GTEST_SKIP() << "run by SeenAndAnsweredByAnotherProcess";
    HWND box = nullptr;
    // The box is found as soon as it exists; it shows once its controls are made.
    for (int i = 0; i < 500 && !(box && IsWindowVisible(box)); ++i, Sleep(10))
        box = FindWindowA("#32770", "Setting Manager");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(IsWindowVisible(box));
    // MB_SYSTEMMODAL gives the box WS_EX_TOPMOST.
    EXPECT_NE(GetWindowLongA(box, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    char text[128];
    // The box's text control has the id 0xFFFF.
    GetWindowTextA(GetDlgItem(box, 0xFFFF), text, sizeof text);
    EXPECT_STREQ(text, "Save new setting value?");
    GetWindowTextA(GetDlgItem(box, IDNO), text, sizeof text);
    EXPECT_STREQ(text, "No");
    // A Yes/No box has no OK button.
    EXPECT_EQ(GetDlgItem(box, IDOK), nullptr);
    // Sent messages are served while the box is open.
    SendMessageA(GetDlgItem(box, IDNO), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    SendMessageA(GetDlgItem(box, IDNO), WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
}

TEST(MessageBox, SeenAndAnsweredByAnotherProcess) {
    TestMachine m;
    // With Fallback::Wait and no steps queued, the box stays up to be answered instead of taking
    // its default.
    ui::SetFallback(ui::Fallback::Wait);
    int helper = dialog_test::StartHelper(
        "MessageBoxHelper.AnswerNo", {"VYX_DIALOG_HELPER=1", "VYX_MACHINE=" + m.Root().string()});
    ASSERT_GT(helper, 0);
    EXPECT_EQ(MessageBoxA(nullptr, "Save new setting value?", "Setting Manager",
                          MB_YESNO | MB_ICONQUESTION | MB_SYSTEMMODAL),
              IDNO);
    // The helper exits with 0 only if its checks passed.
    EXPECT_EQ(dialog_test::WaitHelper(helper), 0);
    auto shown = ui::ReadShown();
    ASSERT_EQ(shown.size(), 1u);
    // "program" marks an answer given through the box's own buttons.
    EXPECT_EQ(shown[0].by, "program");
}

// A pause leaves the box up for its time on the machine's clock (for a
// picture), then the next step answers it.
TEST(MessageBox, PauseLeavesTheBoxUpForItsTime) {
    TestMachine m(vyx::testing::DescriptionBuilder().Set("machine", "clock_scale", "10"));
    std::string error;
    ASSERT_TRUE(ui::AddSteps("pause 500\nanswer No", error)) << error;
    DWORD start = GetTickCount();
    EXPECT_EQ(MessageBoxA(nullptr, "Keep the box up?", "Display", MB_YESNO), IDNO);
    // GetTickCount reads the machine's clock, so at least 500 ms of it passed while the box was
    // up.
    EXPECT_GE(GetTickCount() - start, 500u);
    EXPECT_EQ(ui::ReadShown().back().by, "test");
}

namespace {
// Written by MeasureBox while the box is up, and read after MessageBoxA returns.
int g_textHeight = 0;

// Measures the open box's text control and closes the box.
void CALLBACK MeasureBox(HWND, UINT, UINT_PTR timer, DWORD) {
    // Killed at once so the callback runs only once inside the box's loop.
    KillTimer(nullptr, timer);
    // Takes the foreground window to be the open box.
    HWND box = GetForegroundWindow();
    RECT text = {};
    GetClientRect(GetDlgItem(box, 0xFFFF), &text);
    g_textHeight = text.bottom;
    // Posting IDOK as a command closes the box, so MessageBoxA returns.
    PostMessageA(box, WM_COMMAND, IDOK, 0);
}

int TextHeightOfBox(const std::string& text) {
    g_textHeight = 0;
    // A thread timer with a callback; the box's own message loop dispatches it after 10 ms.
    SetTimer(nullptr, 0, 10, MeasureBox);
    MessageBoxA(nullptr, text.c_str(), "Measured", MB_OK | MB_ICONWARNING);
    return g_textHeight;
}
}  // namespace

// A line wider than the box wraps, and the box makes room for its rows
// instead of cutting them off.
TEST(MessageBox, ALongLineGetsTheRowsItWrapsInto) {
    TestMachine m;
    ui::SetFallback(ui::Fallback::Wait);
    // Under Fallback::Wait the box stays up until MeasureBox closes it.
    int oneRow = TextHeightOfBox("Short.");
    // One explicit line break, then a second line of words wider than the box that must wrap at
    // its spaces; at least four rows of text are expected in all.
    int wrapped = TextHeightOfBox(std::string(40, 'x') + "\n" + std::string(30, 'w') + " " +
                                  std::string(100, 'y') + " " + std::string(30, 'z'));
    ASSERT_GT(oneRow, 0);
    EXPECT_GE(wrapped, 4 * oneRow);
}
