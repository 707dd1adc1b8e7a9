#include <gtest/gtest.h>

#include <string>

#include "framework.h"
#include "framework/page.h"
#include "testing/test_machine.h"
#include "user32/harness/ui_driver.h"
#include "user32/harness/ui_record.h"

using vyx::testing::TestMachine;
namespace ui = vyx::user32::ui;

namespace {

constexpr UINT kPageTemplate = 300;

class CNamePage : public CPropertyPageWindow {
public:
    CNamePage() : CPropertyPageWindow(GetModuleHandleA(nullptr), kPageTemplate) {}
    std::string name = "From the page";
    int inits = 0;
    int reloads = 0;
    LRESULT OnReload(WPARAM, LPARAM) {
        ++reloads;
        return 1;
    }

protected:
    BOOL OnInitDialog() override {
        ++inits;
        return CPropertyPageWindow::OnInitDialog();
    }
    void DoDataExchange(CDataExchange& dx) override { dx.Text(1068, name); }
    const CMessageMap* MessageMap() const override {
        static const CMessageMap map(CPropertyPageWindow::MessageMap(), {
            CMessageMap::Message(WM_APP + 0xD0, &CNamePage::OnReload),
        });
        return &map;
    }
};

CNamePage* g_current = nullptr;

// A sheet's page procedure, as a shell extension writes it: it attaches the
// current page object at WM_INITDIALOG and lets the framework initialise it.
INT_PTR CALLBACK SheetPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        g_current->SubclassWindow(page);
        return CDialogWindow::DialogProc(page, message, wParam, lParam);
    }
    return message == WM_DESTROY;
}

}  // namespace

TEST(PropertyPage, AttachedByTheSheetsProcedureWithTheSheetsFont) {
    TestMachine m;
    CNamePage page;
    g_current = &page;
    std::vector<BYTE> copy = page.TemplateWithFont("Tahoma", 9);
    ASSERT_FALSE(copy.empty());
    HWND window = CreateDialogIndirectParamA(
        GetModuleHandleA(nullptr), reinterpret_cast<LPCDLGTEMPLATEA>(copy.data()), nullptr,
        SheetPageProc, 0);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(page.Handle(), window);
    EXPECT_EQ(page.inits, 1);
    char text[64] = "";
    GetDlgItemTextA(window, 1068, text, sizeof text);
    EXPECT_STREQ(text, "From the page") << "the page's own initialisation ran";
    EXPECT_EQ(SendMessageA(window, WM_APP + 0xD0, 0, 0), 1);
    EXPECT_EQ(page.reloads, 1);
    RECT units{0, 0, 4, 8};
    MapDialogRect(window, &units);
    EXPECT_GT(units.bottom, 13) << "9-point units, not the template's 8-point ones";
    // The controls came through the copy unchanged.
    EXPECT_NE(GetDlgItem(window, 1058), nullptr);
    EXPECT_NE(GetDlgItem(window, IDCANCEL), nullptr);
    // OK belongs to the sheet: the page stays.
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_TRUE(IsWindow(window));
    DestroyWindow(window);
    EXPECT_EQ(page.Handle(), nullptr);

    CPropertyPageWindow missing(GetModuleHandleA(nullptr), 4242);
    EXPECT_TRUE(missing.TemplateWithFont("Tahoma", 9).empty());
}

namespace {

// A second page that refuses to let the sheet close while "Verbose" is off.
class COptionsPage : public CPropertyPageWindow {
public:
    COptionsPage() : CPropertyPageWindow(GetModuleHandleA(nullptr), 301) {}
    int verbose = BST_UNCHECKED;
    int applies = 0;

protected:
    void DoDataExchange(CDataExchange& dx) override { dx.Check(1059, verbose); }
    BOOL OnApply() override {
        ++applies;
        return verbose == BST_CHECKED;
    }
};

}  // namespace

TEST(PropertySheet, FrameworkPagesInARealSheetDrivenByTheUiDriver) {
    TestMachine m;
    CNamePage name;
    COptionsPage options;
    CPropertySheetWindow sheet("Settings");
    sheet.AddPage(&name);
    sheet.AddPage(&options);
    // OK with Verbose off: the options page refuses, the sheet stays on it;
    // ticked, OK closes the sheet with both pages' data taken.
    std::string error;
    ASSERT_TRUE(ui::AddSteps("type 1068 \"Typed\"\ntab 1\nclick 1\ntick 1059\nclick 1", error))
        << error;
    EXPECT_GE(sheet.DoModal(), 1);
    EXPECT_EQ(name.inits, 1);
    EXPECT_EQ(name.name, "Typed");
    EXPECT_EQ(options.verbose, BST_CHECKED);
    EXPECT_EQ(options.applies, 2);
    EXPECT_EQ(name.Handle(), nullptr) << "the pages let go of their windows with the sheet";

    // Cancel: the members keep what they had.
    CNamePage untouched;
    CPropertySheetWindow second("Settings");
    second.AddPage(&untouched);
    ASSERT_TRUE(ui::AddSteps("type 1068 \"Lost\"\nclick 2", error)) << error;
    EXPECT_EQ(second.DoModal(), 0);
    EXPECT_EQ(untouched.name, "From the page");
}
