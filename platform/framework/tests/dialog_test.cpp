/*
 * Drives a dialog class through modal and modeless runs and checks that data moves between its
 * members and its controls in both directions. CNameDialog binds a string and a check state to two
 * template controls and records what those controls held during OnInitDialog, so the tests can see
 * the members reached the controls before any step ran. CCountingEdit is attached to the text
 * control to count the change notifications reflected back to it. Scripts must be queued before
 * DoModal, because DoModal returns only once the script's final click has ended the dialog.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework.h"
#include "testing/test_machine.h"
#include "user32/harness/ui_driver.h"
#include "user32/harness/ui_record.h"

using vyx::testing::TestMachine;
namespace ui = vyx::user32::ui;

namespace {

constexpr UINT kNameDialog = 300;

// ASSERT_TRUE here leaves only this helper, not the calling test, and the failure carries the
// parser's error text.
void Steps(const char* script) {
    std::string error;
    ASSERT_TRUE(ui::AddSteps(script, error)) << error;
}

// An edit control that counts its own changes (reflected EN_CHANGE).
class CCountingEdit : public CWindowBase {
public:
    int changes = 0;
    void OnChange() { ++changes; }

protected:
    const CMessageMap* MessageMap() const override {
        // Function-local static: the map is built on the first call and shared by every instance.
        static const CMessageMap map(nullptr, {CMessageMap::ReflectedCommand(EN_CHANGE, &CCountingEdit::OnChange)});
        return &map;
    }
};

class CNameDialog : public CDialogWindow {
public:
    CNameDialog() : CDialogWindow(GetModuleHandleA(nullptr), kNameDialog) {}
    std::string name = "Old name";
    int enabled = BST_CHECKED;
    std::string textAtInit;
    int checkAtInit = -1;
    CCountingEdit edit;

protected:
    // The text is bound with a limit of 31: the limit test types 40 digits and expects the first
    // 31 back.
    void DoDataExchange(CDataExchange& dx) override {
        dx.Control(1068, edit);
        dx.Text(1068, name, 31);
        dx.Check(1058, enabled);
    }
    BOOL OnInitDialog() override {
        // The base call comes first; the test expects the controls to already show "Old name" and
        // a ticked box once it returns.
        CDialogWindow::OnInitDialog();
        char text[64] = "";
        GetDlgItemTextA(Handle(), 1068, text, sizeof text);
        textAtInit = text;
        checkAtInit = static_cast<int>(IsDlgButtonChecked(Handle(), 1058));
        // The recorded caption of the shown dialog is this text, not the template's.
        SetWindowText("Name of the tag");
        return TRUE;
    }
};

}  // namespace

TEST(Dialog, ModalRunExchangesDataBothWays) {
    TestMachine m;
    CNameDialog dialog;
    // Click 1 is IDOK, so the typed text and the cleared box are expected to reach the members.
    Steps("type 1068 \"New\"\nuntick 1058\nclick 1");
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.textAtInit, "Old name");
    EXPECT_EQ(dialog.checkAtInit, BST_CHECKED);
    EXPECT_EQ(dialog.name, "New");
    EXPECT_EQ(dialog.enabled, BST_UNCHECKED);
    EXPECT_GT(dialog.edit.changes, 0) << "the attached edit hears its own changes";
    // Both objects are expected to be detached from their windows once the modal run ends.
    EXPECT_EQ(dialog.Handle(), nullptr);
    EXPECT_EQ(dialog.edit.Handle(), nullptr);

    auto shown = ui::ReadShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "Name of the tag");
    EXPECT_EQ(shown[0].templateId, int(kNameDialog));
    EXPECT_EQ(shown[0].by, "test");
}

TEST(Dialog, CancelLeavesTheMembersAlone) {
    TestMachine m;
    CNameDialog dialog;
    // Click 2 is IDCANCEL: the typed text never reaches the member.
    Steps("type 1068 \"Never\"\nclick 2");
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.name, "Old name");
    EXPECT_EQ(dialog.enabled, BST_CHECKED);
}

TEST(Dialog, LimitAndMissingTemplateOrControl) {
    TestMachine m;
    {
        CNameDialog dialog;
        Steps("type 1068 \"0123456789012345678901234567890123456789\"\nclick 1");
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.name, "0123456789012345678901234567890") << "31 bytes at most";
    }
    // Template 4242 is absent from the module, so DoModal returns -1 without ever making a window.
    CDialogWindow missing(GetModuleHandleA(nullptr), 4242);
    EXPECT_EQ(missing.DoModal(), -1);
    EXPECT_EQ(missing.Handle(), nullptr);
}

namespace {

// Names a control the template does not have: OK cannot take the data.
class CBrokenDialog : public CDialogWindow {
public:
    CBrokenDialog() : CDialogWindow(GetModuleHandleA(nullptr), kNameDialog) {}
    int oks = 0;

protected:
    void DoDataExchange(CDataExchange& dx) override {
        std::string text;
        dx.Text(9999, text);
    }
    // Counts the press, then lets the base run the exchange, which fails on control 9999.
    void OnOK() override {
        ++oks;
        CDialogWindow::OnOK();
    }
};

}  // namespace

TEST(Dialog, ModelessLivesBesideTheCallerAndClosesItself) {
    TestMachine m;
    CNameDialog dialog;
    // OnInitDialog has already run when CreateModeless returns, as textAtInit shows.
    ASSERT_TRUE(dialog.CreateModeless());
    HWND window = dialog.Handle();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(dialog.IsModeless());
    EXPECT_EQ(CWindowBase::FromHandle(window), &dialog);
    EXPECT_EQ(dialog.textAtInit, "Old name");
    SetDlgItemTextA(window, 1068, "Typed");
    // The synchronous IDOK both takes the data and destroys the window before SendMessageA
    // returns.
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(dialog.name, "Typed");
    EXPECT_EQ(dialog.Handle(), nullptr);

    CBrokenDialog broken;
    ASSERT_TRUE(broken.CreateModeless());
    SendMessageA(broken, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_EQ(broken.oks, 1);
    EXPECT_TRUE(IsWindow(broken)) << "a failed exchange keeps the dialog open";
    // Closing takes the Cancel path, which ends the dialog without an exchange.
    SendMessageA(broken, WM_CLOSE, 0, 0);
    EXPECT_EQ(broken.Handle(), nullptr) << "closing is Cancel";
}
