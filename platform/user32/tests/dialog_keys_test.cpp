/*
 * Drives dialog template 160 through the ui driver's keys and point steps. It checks the dialog's
 * result, the BN_CLICKED ids in order, and the edit text RecordingProc copies from control 1068 at
 * OK or Cancel. RunDialog queues one script, runs the modal dialog, then clears leftover steps so
 * a case that ends early cannot feed the next one. The point test first opens the dialog
 * modelessly, only to measure where its controls lie.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog_helpers.h"
#include "testing/test_machine.h"
#include "user32/harness/ui_driver.h"
#include "win32.h"

using namespace dialog_test;
using vyx::testing::TestMachine;
namespace ui = vyx::user32::ui;

namespace {

constexpr int kKeysDialog = 160;

// Runs the keys dialog under `script`; the result, and the buttons clicked in order.
INT_PTR RunDialog(const std::string& script, std::vector<int>& clicked) {
    std::string error;
    EXPECT_TRUE(ui::AddSteps(script, error)) << error;
    g_heard.clear();
    INT_PTR result = DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kKeysDialog), nullptr,
                                     RecordingProc, 0);
    clicked.clear();
    for (const Heard& h : g_heard)
        if (h.message == WM_COMMAND && h.code == BN_CLICKED) clicked.push_back(h.id);
    // Steps a case did not use would otherwise run in the next dialog.
    ui::ClearSteps();
    return result;
}

TEST(DialogKeys, TabArrowsEnterEscapeAndMnemonicsWorkTheDialog) {
    TestMachine m;
    struct Case {
        const char* keys;
        INT_PTR result;
        std::vector<int> clicked;
        const char* entered;
    } cases[] = {
        // The edit has the focus first; Space ticks the box, arrows walk the radio group.
        {"keys \"Zo\xc3\xab\" Tab Space Tab Down Down Enter", IDOK, {1603, 1605, 1606, IDOK}, "Zo\xeb"},
        {"keys Shift+Tab Shift+Tab Enter", IDOK, {IDOK}, ""},  // Enter on OK
        {"keys Tab Tab Tab Tab Enter", IDCANCEL, {IDCANCEL}, ""},  // Enter on a focused push button
        {"keys Alt+T Alt+N \"x\" Esc", IDCANCEL, {1603, IDCANCEL}, "x"},  // a label's mnemonic focuses the edit
        {"keys Tab t Esc", IDCANCEL, {1603, IDCANCEL}, ""},  // a bare letter where no characters are taken
    };
    for (const Case& c : cases) {
        std::vector<int> clicked;
        EXPECT_EQ(RunDialog(c.keys, clicked), c.result) << c.keys;
        EXPECT_EQ(clicked, c.clicked) << c.keys;
        EXPECT_EQ(g_entered, c.entered) << c.keys;
    }
}

TEST(DialogKeys, EditKeysMoveTheCaretAndSelect) {
    TestMachine m;
    struct Case {
        const char* keys;
        const char* entered;
    } cases[] = {
        {"keys \"abc\" Left Left Delete Enter", "ac"},
        {"keys \"abc\" Home Shift+Right Delete Enter", "bc"},
        {"keys \"abc\" Left Shift+Home \"X\" Enter", "Xc"},
        {"keys \"abc\" Home End Backspace Enter", "ab"},
        {"keys \"abc\" Tab Shift+Tab \"d\" Enter", "d"},  // Tab into an edit selects its text
    };
    // Traced for the first case: the caret sits after c, two Lefts put it before b, and Delete
    // removes b, leaving "ac"; Enter then presses OK.
    for (const Case& c : cases) {
        std::vector<int> clicked;
        RunDialog(c.keys, clicked);
        EXPECT_EQ(g_entered, c.entered) << c.keys;
    }
}

TEST(DialogKeys, PointClicksWhereAPersonWould) {
    TestMachine m;
    HWND probe = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kKeysDialog), nullptr,
                                    RecordingProc, 0);
    ASSERT_NE(probe, nullptr);
    RECT frame{}, box{}, cancel{};
    GetWindowRect(probe, &frame);
    GetWindowRect(GetDlgItem(probe, 1603), &box);
    GetWindowRect(GetDlgItem(probe, IDCANCEL), &cancel);
    // Only the measurements are kept, so the modal run must lay the dialog out the same way.
    DestroyWindow(probe);
    // Turns a control's screen rectangle into its centre, measured from the dialog frame's top
    // left, which is what point steps take.
    auto at = [&](const RECT& r) {
        return std::to_string((r.left + r.right) / 2 - frame.left) + " " +
               std::to_string((r.top + r.bottom) / 2 - frame.top);
    };
    std::vector<int> clicked;
    EXPECT_EQ(RunDialog("point " + at(box) + "\npoint " + at(cancel), clicked), IDCANCEL);
    EXPECT_EQ(clicked, (std::vector<int>{1603, IDCANCEL}));
    std::string error;
    // Each malformed script is refused when added, before any dialog runs.
    for (const char* bad : {"point 1", "drag 1 2 3", "keys", "keys Hyper+X", "point a b"})
        EXPECT_FALSE(ui::AddSteps(bad, error)) << bad;
}

}  // namespace
