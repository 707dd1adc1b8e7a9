// Pictures of painted dialogs and message boxes at 32, 16 and 8 bits per pixel,
// against the expected ones in goldens/.
#include <gtest/gtest.h>

#include <string>

#include "testing/golden.h"
#include "testing/screen.h"
#include "testing/test_machine.h"
#include "win32.h"

using namespace vyx::testing;

namespace {

// Checks buttons 1101 and 1103 while the dialog initializes, so the picture shows them checked;
// returns FALSE for every other message, leaving them to the dialog manager.
INT_PTR CALLBACK OptionsProc(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message != WM_INITDIALOG) return FALSE;
    CheckDlgButton(dialog, 1101, BST_CHECKED);
    CheckDlgButton(dialog, 1103, BST_CHECKED);
    return TRUE;
}

}  // namespace

// The parameter is the screen depth in bits per pixel.
class PaintedPictures : public ::testing::TestWithParam<int> {};

TEST_P(PaintedPictures, DialogWithEveryControlKind) {
    TestMachine machine(AtDepth(GetParam()));
    // Modeless, from dialog resource 150 of this module.
    HWND dialog = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(150), nullptr,
                                     OptionsProc, 0);
    ASSERT_NE(dialog, nullptr);
    // Moves to (20, 20) and shows it without changing size or order; pumping afterwards lets the
    // painting finish before the window rectangle is compared.
    SetWindowPos(dialog, nullptr, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
    PumpMessages();
    RECT area{};
    GetWindowRect(dialog, &area);
    ExpectScreenMatchesGolden(area, "dialog_" + std::to_string(GetParam()));
    DestroyWindow(dialog);
}

TEST_P(PaintedPictures, MessageBox) {
    TestMachine machine(AtDepth(GetParam()));
    // Called before MessageBoxA, which does not return until its box closes; the box is expected
    // to close with the IDOK given here.
    ExpectModalDialogMatchesGolden("Display", "msgbox_" + std::to_string(GetParam()), IDOK);
    EXPECT_EQ(MessageBoxA(nullptr, "Apply the new colour depth now?", "Display", MB_OKCANCEL),
              IDOK);
}

INSTANTIATE_TEST_SUITE_P(Depths, PaintedPictures, ::testing::Values(32, 16, 8));

// Each icon kind of a message box, at 32 and 8 bits per pixel.
TEST(PaintedPictures, MessageBoxIcons) {
    struct Case {
        UINT icon;
        const char* name;
    } cases[] = {{MB_ICONHAND, "stop"},
                 {MB_ICONQUESTION, "question"},
                 {MB_ICONEXCLAMATION, "warning"},
                 {MB_ICONINFORMATION, "information"}};
    // One machine per depth, shared by all four icon cases.
    for (int bits : {32, 8}) {
        TestMachine machine(AtDepth(bits));
        for (const Case& c : cases) {
            std::string name = std::string("msgbox_") + c.name + "_" + std::to_string(bits);
            // Each case expects IDYES, matching the MB_YESNO box.
            ExpectModalDialogMatchesGolden("Setting Manager", name, IDYES);
            EXPECT_EQ(MessageBoxA(nullptr, "Do you want to enable game setting ?",
                                  "Setting Manager", MB_YESNO | c.icon),
                      IDYES)
                << name;
        }
    }
}
