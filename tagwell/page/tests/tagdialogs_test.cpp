// The Add Tag and Rename Tag dialogs: the name typed, the name shown for
// renaming, the store's length limit, and their look over the background.
#include <gtest/gtest.h>

#include <string>

#include "paths.h"
#include "skin.h"
#include "tagdialogs.h"
#include "taglist.h"
#include "testing/golden.h"
#include "testing/screen.h"
#include "testing/test_machine.h"
#include "user32/harness/ui_driver.h"
#include "user32/harness/ui_record.h"
#include "utility_values.h"

using namespace vyx::testing;
namespace ui = vyx::user32::ui;

namespace {

void Steps(const std::string& script) {
    std::string error;
    ASSERT_TRUE(ui::AddSteps(script, error)) << error;
}

}  // namespace

TEST(TagDialogs, NameTypedAndEnded) {
    TestMachine m;
    InitStatusPaths("");
    struct Case {
        const char* steps;
        INT_PTR result;
        const char* name;
    } cases[] = {
        {"type 1068 \"Desk\"\nclick 1", IDOK, "Desk"},
        {"click 1", IDOK, ""},  // the page then does nothing
        {"type 1068 \"Desk\"\nclick 2", IDCANCEL, ""},
    };
    for (const Case& c : cases) {
        Steps(c.steps);
        AddTagDialog dialog;
        EXPECT_EQ(dialog.DoModal(), c.result) << c.steps;
        EXPECT_EQ(dialog.Name(), c.name) << c.steps;
    }
    ui::ClearSteps();
    // Texts from the string table.
    auto shown = ui::ReadShown();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().caption, "Setting Manager");
    EXPECT_EQ(shown.back().controls[1067], "Input tag name :");
    EXPECT_EQ(shown.back().templateId, 131);
}

// A long name is cut to 31 characters for the dialog; what is typed is cut
// to the longest name the store keeps.
TEST(TagDialogs, RenameShowsThirtyOneCharactersAndTakesTheStoresLength) {
    TestMachine m;
    InitStatusPaths("");
    RenameTagDialog::SetNameToRename(std::string(40, 'n'));
    Steps("click 1");
    RenameTagDialog keep;
    EXPECT_EQ(keep.DoModal(), IDOK);
    EXPECT_EQ(keep.Name(), std::string(31, 'n'));
    EXPECT_EQ(ui::ReadShown().back().controls[1067], "Input new tag name :");

    std::string longName(kMaxTagName + 10, 'x');
    Steps("type 1068 \"" + longName + "\"\nclick 1");
    RenameTagDialog typed;
    EXPECT_EQ(typed.DoModal(), IDOK);
    EXPECT_EQ(typed.Name(), std::string(kMaxTagName, 'x'));
    ui::ClearSteps();
}

// Above 8 bits per pixel the background picture shows behind transparent
// labels; at 8 the dialog keeps its plain face. The value names a file that
// is missing, so the built-in picture stands in.
class TagDialogPictures : public ::testing::TestWithParam<int> {};

TEST_P(TagDialogPictures, AddTag) {
    int bits = GetParam();
    TestMachine m(AtDepth(bits));
    InitStatusPaths("");
    SetUtilityValue("PAGE_BACKGROUNDFILE", "C:\\Vyx\\missing.bmp");
    ExpectModalDialogMatchesGolden("Setting Manager", "addtag_" + std::to_string(bits), IDCANCEL);
    Steps("type 1068 \"Racing\"");
    AddTagDialog dialog;
    dialog.DoModal();
    ui::ClearSteps();
}

INSTANTIATE_TEST_SUITE_P(Depths, TagDialogPictures, ::testing::Values(8, 32));

// Which controls are drawn transparently: at 8 bits per pixel only labels;
// above, buttons and edits on a light grey text ground, other labels
// transparent, trackbars as the dialog would.
TEST(TagDialogs, ControlColours) {
    for (int bits : {8, 32}) {
        TestMachine m(AtDepth(bits));
        HWND parent = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                                      nullptr, nullptr);
        InitCommonControls();
        HBRUSH byDefault = GetSysColorBrush(COLOR_BTNFACE);
        HBRUSH none = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
        struct Case {
            const char* className;
            UINT kind;
            HBRUSH at8, above8;
            COLORREF groundAbove8;  // CLR_INVALID: transparent, not a colour
        } cases[] = {
            {"Static", CTLCOLOR_STATIC, none, none, CLR_INVALID},
            {"Button", CTLCOLOR_BTN, byDefault, none, RGB(206, 206, 206)},
            {"Edit", CTLCOLOR_STATIC, byDefault, none, RGB(206, 206, 206)},
            {"Edit", CTLCOLOR_EDIT, byDefault, byDefault, CLR_INVALID},
            {"msctls_trackbar32", CTLCOLOR_STATIC, byDefault, byDefault, CLR_INVALID},
        };
        for (const Case& c : cases) {
            HWND control = CreateWindowExA(0, c.className, "", WS_CHILD, 0, 0, 10, 10, parent,
                                           nullptr, nullptr, nullptr);
            HDC dc = GetDC(control);
            SetBkMode(dc, OPAQUE);
            SetBkColor(dc, RGB(1, 2, 3));
            HBRUSH got = DialogControlColour(dc, control, c.kind, byDefault);
            EXPECT_EQ(got, bits == 8 ? c.at8 : c.above8) << c.className << " " << bits;
            if (bits > 8 && c.groundAbove8 != CLR_INVALID) {
                EXPECT_EQ(GetBkColor(dc), c.groundAbove8) << c.className;
            }
            if (got == none && c.groundAbove8 == CLR_INVALID) {
                EXPECT_EQ(GetBkMode(dc), TRANSPARENT) << c.className << " " << bits;
            }
            ReleaseDC(control, dc);
            DestroyWindow(control);
        }
        DestroyWindow(parent);
    }
}
