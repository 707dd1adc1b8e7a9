/*
 * Runs dialogs from templates 131 and 140, and from an in-memory template, both modally under the
 * ui driver and modelessly. Checks what RecordingProc heard, what the ui record kept, dialog-unit
 * mapping, the item shorthands, fonts and failure results. A modal run takes its input from steps
 * queued by Steps before DialogBoxParamA. ReadShown then tells who ended each dialog: the script
 * ("test"), the default button once steps ran out ("default"), or the program's own calls or
 * clicks sent by another process ("program"). One test starts this same program as a second
 * process to click a dialog's buttons.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "dialog_helpers.h"
#include "testing/test_machine.h"
#include "user32/harness/ui_driver.h"
#include "user32/harness/ui_record.h"
#include "win32.h"

using namespace dialog_test;
using vyx::testing::TestMachine;
namespace ui = vyx::user32::ui;

namespace {

// Queues a step script for the ui driver; a parse error records a fatal failure carrying the
// driver's message.
void Steps(const char* script) {
    std::string error;
    ASSERT_TRUE(ui::AddSteps(script, error)) << error;
}

// The test program's own module, where templates 131, 140 and 999 are looked up.
HINSTANCE Self() { return GetModuleHandleA(nullptr); }

}  // namespace

TEST(DialogBox, ScriptedRunIsRecordedAsAPersonSawIt) {
    TestMachine m;
    g_heard.clear();
    // Types into edit 1068, then clicks OK (id 1); RecordingProc copies 1068 into g_entered when
    // OK arrives.
    Steps("type 1068 \"My tag\"\nclick 1");
    INT_PTR result = DialogBoxParamA(Self(), MAKEINTRESOURCEA(131), nullptr, RecordingProc, 42);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(g_entered, "My tag");
    // Only WM_INITDIALOG and the OK click are recorded, because RecordingProc drops EN_CHANGE and
    // so typing adds nothing.
    ASSERT_EQ(g_heard.size(), 2u);
    EXPECT_EQ(g_heard[0].message, UINT(WM_INITDIALOG));
    EXPECT_EQ(g_heard[0].param, 42);
    EXPECT_EQ(g_heard[1].id, IDOK);
    EXPECT_EQ(g_heard[1].code, BN_CLICKED);

    auto shown = ui::ReadShown();
    ASSERT_EQ(shown.size(), 1u);
    const ui::Shown& s = shown[0];
    EXPECT_EQ(s.kind, "dialog");
    EXPECT_EQ(s.caption, "Add Tag");
    EXPECT_EQ(s.templateId, 131);
    EXPECT_EQ(s.result, IDOK);
    // "test" means the script's own click ended the dialog.
    EXPECT_EQ(s.by, "test");
    // Owner 0 because no parent window was passed.
    EXPECT_EQ(s.owner, 0u);
    // The record keeps each control's final text by id, the static label as well as the typed
    // edit.
    EXPECT_EQ(s.controls.at(1067), "Input tag name :");
    EXPECT_EQ(s.controls.at(1068), "My tag");
    EXPECT_EQ(s.controls.at(2), "Cancel");
}

TEST(DialogBox, CheckBoxesBadStepsAndTheDefaultButton) {
    TestMachine m;
    g_heard.clear();
    // 1060 is hidden and 4242 does not exist: both steps are reported and
    // skipped; with the steps used up the default button (OK) ends it.
    Steps("tick 1058\nclick 1065\nclick 1060\ntick 4242\nuntick 1058\ntick 1058");
    EXPECT_EQ(DialogBoxParamA(Self(), MAKEINTRESOURCEA(140), nullptr, RecordingProc, 0), IDOK);
    struct Expected {
        int id, code;
    } expected[] = {{1058, BN_CLICKED}, {1065, BN_CLICKED}, {1058, BN_CLICKED},
                    {1058, BN_CLICKED}, {IDOK, BN_CLICKED}};
    // WM_INITDIALOG plus five clicks: the two skipped steps add none, untick and tick each click
    // 1058 again, and the default button adds the last.
    ASSERT_EQ(g_heard.size(), 1 + std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(g_heard[i + 1].id, expected[i].id) << "message " << i;
        EXPECT_EQ(g_heard[i + 1].code, expected[i].code) << "message " << i;
    }
    auto shown = ui::ReadShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].by, "default");
    // 1058 ends ticked after tick, untick, tick; 1065 is ticked by RecordingProc itself when its
    // click arrives.
    EXPECT_EQ(shown[0].checks.at(1058), 1);
    EXPECT_EQ(shown[0].checks.at(1065), 1);
    // OK is a push button, so it has no check state in the record.
    EXPECT_EQ(shown[0].checks.count(1), 0u);
}

TEST(DialogBox, FailuresReturnMinusOne) {
    TestMachine m;
    SetLastError(0xdeadbeef);
    // There is no template 999 in the module.
    EXPECT_EQ(DialogBoxParamA(Self(), MAKEINTRESOURCEA(999), nullptr, RecordingProc, 0), -1);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_RESOURCE_NAME_NOT_FOUND));
    // A control of a class nobody registered fails the whole dialog.
    alignas(4) WORD bad[] = {0, 0, 0, 0, 1, 0, 0, 50, 50, 0, 0, 0,
                             0x0000, 0x5000, 0, 0, 0, 0, 10, 10, 7, 'N', 'o', 'p', 'e', 0, 0, 0};
    EXPECT_EQ(DialogBoxIndirectParamA(Self(), reinterpret_cast<LPCDLGTEMPLATEA>(bad), nullptr,
                                      RecordingProc, 0),
              -1);
    // A failed creation leaves no window of the dialog class behind.
    EXPECT_EQ(FindWindowA("#32770", nullptr), nullptr);
}

TEST(Dialog, ModelessDialogInDialogUnits) {
    TestMachine m;
    HWND dialog = CreateDialogParamA(Self(), MAKEINTRESOURCEA(140), nullptr, RecordingProc, 0);
    ASSERT_NE(dialog, nullptr);
    char cls[16];
    GetClassNameA(dialog, cls, sizeof cls);
    EXPECT_STREQ(cls, "#32770");
    // "MS Sans Serif" 8 points at 96 dots per inch: 6 x 13 pixels per 4 x 8 units.
    // Rounded as MulDiv rounds: 1 x 6 / 4 = 1.5 gives 2.
    RECT r{1, 2, 4, 8};
    // Traced for the other fields: top 2 x 13 / 8 = 3.25 gives 3, right 4 x 6 / 4 = 6, bottom 8 x
    // 13 / 8 = 13.
    ASSERT_TRUE(MapDialogRect(dialog, &r));
    EXPECT_EQ(r.left, 2);
    EXPECT_EQ(r.top, 3);
    EXPECT_EQ(r.right, 6);
    EXPECT_EQ(r.bottom, 13);
    // Template positions go through the same mapping: x 10 is 10 x 6 / 4 = 15, and y 15 is 15 x 13
    // / 8 = 24.375, which gives 24.
    RECT box{};
    GetWindowRect(GetDlgItem(dialog, 1058), &box);
    POINT client{0, 0};  // controls lie in the dialog's client area
    ClientToScreen(dialog, &client);
    EXPECT_EQ(box.left - client.x, 15);   // x 10
    EXPECT_EQ(box.top - client.y, 24);    // y 15
    EXPECT_EQ(box.right - box.left, 150);   // cx 100
    EXPECT_EQ(box.bottom - box.top, 20);    // cy 12: 19.5
    EXPECT_FALSE(IsWindowVisible(dialog));  // the template has no WS_VISIBLE
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, 1060)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 1060)));

    // Round-trips a value through the dialog's DWL_USER slot.
    SetWindowLongA(dialog, DWL_USER, 0x1234);
    EXPECT_EQ(GetWindowLongA(dialog, DWL_USER), 0x1234);
    // DM_GETDEFID answers with the default button id in the low word and DC_HASDEFID in the high
    // word; OK is the default of template 140.
    EXPECT_EQ(SendMessageA(dialog, DM_GETDEFID, 0, 0), MAKELONG(IDOK, DC_HASDEFID));
    EXPECT_TRUE(DestroyWindow(dialog));
    // Destroying a modeless dialog still leaves exactly one record, marked as ended by the
    // program.
    auto shown = ui::ReadShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].by, "program");
    EXPECT_EQ(shown[0].caption, "Options");
}

TEST(Dialog, ItemShorthands) {
    TestMachine m;
    HWND dialog = CreateDialogParamA(Self(), MAKEINTRESOURCEA(131), nullptr, RecordingProc, 0);
    ASSERT_NE(dialog, nullptr);
    struct Case {
        const char* text;
        BOOL isSigned;
        UINT value;
        BOOL translated;
    } cases[] = {{"42", FALSE, 42, TRUE},  {"  -7", TRUE, UINT(-7), TRUE},
                 {"-7", FALSE, 0, FALSE},  {"12x", TRUE, 0, FALSE},
                 {"", TRUE, 0, FALSE},     {"4294967295", FALSE, 4294967295u, TRUE},
                 {"4294967296", FALSE, 0, FALSE}};
    // Leading spaces are skipped and a minus sign needs isSigned. Trailing junk and empty text
    // fail, 4294967295 is the largest value taken and one more overflows. Every failure returns 0
    // with translated FALSE.
    for (const Case& c : cases) {
        ASSERT_TRUE(SetDlgItemTextA(dialog, 1068, c.text));
        // 2 is neither TRUE nor FALSE, so each check proves GetDlgItemInt wrote translated.
        BOOL translated = 2;
        EXPECT_EQ(GetDlgItemInt(dialog, 1068, &translated, c.isSigned), c.value) << c.text;
        EXPECT_EQ(translated, c.translated) << c.text;
    }
    // Signed, so UINT(-5) is written as "-5".
    SetDlgItemInt(dialog, 1068, UINT(-5), TRUE);
    char text[8];
    memset(text, 'x', sizeof text);
    // A buffer of 3 holds the two characters and the terminator, and the count excludes the
    // terminator.
    EXPECT_EQ(GetDlgItemTextA(dialog, 1068, text, 3), 2u);
    EXPECT_STREQ(text, "-5");
    // A missing control returns 0 and still leaves the buffer an empty string.
    EXPECT_EQ(GetDlgItemTextA(dialog, 4242, text, sizeof text), 0u);
    EXPECT_STREQ(text, "");
    EXPECT_FALSE(SetDlgItemTextA(dialog, 4242, "x"));
    DestroyWindow(dialog);
}

// Run by ClickFromAnotherProcess as a second process: clicks the check box
// and then OK of the open "Options" dialog.
TEST(DialogHelper, ClickOptions) {
    // Runs only when StartHelper sets this variable; in a plain test run it skips.
    if (!std::getenv("VYX_DIALOG_HELPER")) GTEST_SKIP() << "run by ClickFromAnotherProcess";
    HWND dialog = nullptr;
    // Polls up to 500 times, 10 ms apart, about five seconds, for the main process's dialog to
    // appear.
    for (int i = 0; i < 500 && !dialog; ++i, Sleep(10)) dialog = FindWindowA("#32770", "Options");
    ASSERT_NE(dialog, nullptr);
    for (int id : {1058, IDOK}) {
        HWND button = GetDlgItem(dialog, id);
        ASSERT_NE(button, nullptr);
        // A press and release over the button, as a mouse would send, makes the button report
        // BN_CLICKED to the dialog.
        SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
        SendMessageA(button, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    }
}

TEST(DialogBox, ClickFromAnotherProcess) {
    TestMachine m;
    g_heard.clear();
    // With no steps queued, Wait keeps the dialog open for the helper's clicks instead of ending
    // it as when steps run out.
    ui::SetFallback(ui::Fallback::Wait);
    // The helper is given this machine's root so it acts on the same machine's windows.
    int helper = StartHelper("DialogHelper.ClickOptions",
                             {"VYX_DIALOG_HELPER=1", "VYX_MACHINE=" + m.Root().string()});
    ASSERT_GT(helper, 0);
    EXPECT_EQ(DialogBoxParamA(Self(), MAKEINTRESOURCEA(140), nullptr, RecordingProc, 0), IDOK);
    EXPECT_EQ(WaitHelper(helper), 0);
    // WM_INITDIALOG and the helper's two clicks.
    ASSERT_EQ(g_heard.size(), 3u);
    EXPECT_EQ(g_heard[1].id, 1058);
    EXPECT_EQ(g_heard[1].code, BN_CLICKED);
    EXPECT_EQ(g_heard[2].id, IDOK);
    auto shown = ui::ReadShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].by, "program");
    EXPECT_EQ(shown[0].checks.at(1058), 1);
}

// The template's font goes to the dialog and each of its controls; the
// controls keep what WM_SETFONT gives them.
TEST(Dialog, TemplateFontReachesTheControls) {
    TestMachine m;
    HWND dialog = CreateDialogParamA(Self(), MAKEINTRESOURCEA(140), nullptr, RecordingProc, 0);
    ASSERT_NE(dialog, nullptr);
    // WM_GETFONT returns the font built from the template's font entry.
    auto font = reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr);
    LOGFONTA lf{};
    ASSERT_EQ(GetObjectA(font, sizeof lf, &lf), int(sizeof lf));
    EXPECT_STREQ(lf.lfFaceName, "MS Sans Serif");
    EXPECT_EQ(lf.lfHeight, -11);  // 8 points at 96 dots per inch
    HWND check = GetDlgItem(dialog, 1058);
    EXPECT_EQ(SendMessageA(check, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(font));
    HFONT other = static_cast<HFONT>(GetStockObject(ANSI_VAR_FONT));
    SendMessageA(check, WM_SETFONT, reinterpret_cast<WPARAM>(other), FALSE);
    EXPECT_EQ(SendMessageA(check, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(other));
    // Created after the dialog and outside its template, so it is not given the dialog's font.
    HWND edit =
        CreateWindowExA(0, "Edit", "", WS_CHILD, 0, 0, 50, 14, dialog, nullptr, Self(), nullptr);
    EXPECT_EQ(SendMessageA(edit, WM_GETFONT, 0, 0), 0);  // the system font
    EXPECT_TRUE(DestroyWindow(dialog));
    // GetObjectType returns 0 once the handle no longer exists.
    EXPECT_EQ(GetObjectType(font), 0u);  // the dialog's own font goes with it
}
