/*
 * Tests button clicks in dialog 140: each case sends mouse messages straight to one control and
 * checks the BN_CLICKED notifications that RecordingProc collected and the check state afterwards,
 * then does the same through CheckDlgButton and BM_CLICK.
 */
#include <gtest/gtest.h>

#include "dialog_helpers.h"
#include "testing/test_machine.h"
#include "win32.h"

using vyx::testing::TestMachine;

TEST(Button, MouseClicksMakeBnClicked) {
    TestMachine m;
    HWND dialog = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(140), nullptr,
                                     dialog_test::RecordingProc, 0);
    ASSERT_NE(dialog, nullptr);
    struct Case {
        int id;
        bool down, up;
        LPARAM at;
        bool clicked;
        // The cases for 1058 run in order, so the second click unchecks what the first checked and
        // the later ones start unchecked.
        LRESULT check;  // BM_GETCHECK afterwards
    } cases[] = {
        {1058, true, true, MAKELPARAM(5, 5), true, BST_CHECKED},     // automatic check box
        {1058, true, true, MAKELPARAM(5, 5), true, BST_UNCHECKED},
        {1058, true, true, MAKELPARAM(500, 5), false, BST_UNCHECKED},  // released outside
        {1058, false, true, MAKELPARAM(5, 5), false, BST_UNCHECKED},   // no press first
        {1065, true, true, MAKELPARAM(5, 5), true, BST_CHECKED},       // the program ticks it
        {1056, true, true, MAKELPARAM(5, 5), false, BST_UNCHECKED},    // group box
        {2, true, true, MAKELPARAM(5, 5), true, BST_UNCHECKED},        // push button
    };
    for (const auto& c : cases) {
        dialog_test::g_heard.clear();
        HWND button = GetDlgItem(dialog, c.id);
        if (c.down) SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, c.at);
        // Sent rather than posted, so any notification has been recorded before the checks below.
        if (c.up) SendMessageA(button, WM_LBUTTONUP, 0, c.at);
        // A click counts only as exactly one notification, BN_CLICKED from this very control.
        bool clicked = dialog_test::g_heard.size() == 1 && dialog_test::g_heard[0].id == c.id &&
                       dialog_test::g_heard[0].code == BN_CLICKED;
        EXPECT_EQ(clicked, c.clicked) << c.id;
        EXPECT_EQ(SendMessageA(button, BM_GETCHECK, 0, 0), c.check) << c.id;
    }
    EXPECT_TRUE(CheckDlgButton(dialog, 1058, BST_CHECKED));
    EXPECT_EQ(IsDlgButtonChecked(dialog, 1058), UINT(BST_CHECKED));
    // The result of this call is not checked; only the push button's state afterwards is.
    CheckDlgButton(dialog, 1, BST_CHECKED);  // a push button has no check
    EXPECT_EQ(IsDlgButtonChecked(dialog, 1), 0u);
    dialog_test::g_heard.clear();
    // BM_CLICK on the checked box unchecks it and notifies the dialog once.
    SendDlgItemMessageA(dialog, 1058, BM_CLICK, 0, 0);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 1058), UINT(BST_UNCHECKED));
    EXPECT_EQ(dialog_test::g_heard.size(), 1u);
    DestroyWindow(dialog);
}
