/*
 * Checks edit control 1068 of dialog resource 131 by sending it messages. It covers typing with
 * WM_CHAR, the text limit, the selection, and the EN_MAXTEXT notifications that RecordingProc
 * collects in dialog_test::g_heard. It also checks two-byte characters under code page 932. Each
 * test creates the dialog inside its own TestMachine and destroys it at the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "dialog_helpers.h"
#include "testing/test_machine.h"
#include "win32.h"

using vyx::testing::DescriptionBuilder;
using vyx::testing::TestMachine;

namespace {

// The text is cut at 63 characters; every expected text is shorter.
std::string TextOf(HWND edit) {
    char text[64];
    GetWindowTextA(edit, text, sizeof text);
    return text;
}

void Type(HWND edit, const std::string& keys) {
    // Each byte is sent as one WM_CHAR with a repeat count of 1. As unsigned char, bytes from 0x80
    // up arrive as positive codes, so lead and trail bytes reach the control unchanged.
    for (unsigned char c : keys) SendMessageA(edit, WM_CHAR, c, 1);
}

int Count(int code) {
    int n = 0;
    // Adds 1 for each recorded notification from control 1068 that carries this code.
    for (const auto& h : dialog_test::g_heard) n += h.id == 1068 && h.code == code;
    return n;
}

}  // namespace

TEST(Edit, TypingWithinTheLimit) {
    TestMachine m;
    HWND dialog = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(131), nullptr,
                                     dialog_test::RecordingProc, 0);
    ASSERT_NE(dialog, nullptr);
    HWND edit = GetDlgItem(dialog, 1068);
    struct Case {
        const char* setText;  // null: keep
        int selStart, selEnd;
        const char* keys;
        LPARAM limit;  // 0: keep
        const char* expected;
    } cases[] = {
        {"", 0, 0, "abc", 0, "abc"},
        {nullptr, 1, 2, "X", 0, "aXc"},          // typing replaces the selection
        {nullptr, 0, -1, "\b", 0, ""},           // backspace deletes all of it
        {"abc", 3, 3, "\b\b", 0, "a"},
        {"abc", 0, 0, "\b", 0, "abc"},           // nothing before the caret
        {"", 0, 0, "abcdef", 4, "abcd"},         // the limit stops typing
        {"abcdefgh", 8, 8, "", 4, "abcdefgh"},   // but not WM_SETTEXT
        {"ab", 2, 2, "\r\x1b\t", 0, "ab"},       // keys of the dialog are not typed
    };
    // All cases run in order on one control, so text, selection and limit carry over. The limit of
    // 4 from the sixth case still holds in the last two.
    for (const Case& c : cases) {
        // The limit is set before the text, showing WM_SETTEXT ignores it ("abcdefgh" stays
        // whole). The selection is set last so it applies to the new text.
        if (c.limit) SendMessageA(edit, EM_LIMITTEXT, c.limit, 0);
        if (c.setText) SetWindowTextA(edit, c.setText);
        SendMessageA(edit, EM_SETSEL, c.selStart, c.selEnd);
        Type(edit, c.keys);
        EXPECT_EQ(TextOf(edit), c.expected) << c.keys;
    }
    EXPECT_EQ(SendMessageA(edit, EM_GETLIMITTEXT, 0, 0), 4);
    // Typing "ef" beyond the limit of 4 was refused twice, so at least two EN_MAXTEXT were
    // recorded.
    EXPECT_GE(Count(EN_MAXTEXT), 2);
    SendMessageA(edit, EM_LIMITTEXT, 0, 0);
    // A limit of 0 restores the default, 0x7FFE, which is 32766 characters.
    EXPECT_EQ(SendMessageA(edit, EM_GETLIMITTEXT, 0, 0), 0x7FFE);

    dialog_test::g_heard.clear();
    SetWindowTextA(edit, "");
    Type(edit, "ok");
    EXPECT_EQ(Count(EN_CHANGE), 0);  // RecordingProc leaves EN_CHANGE out
    // Both start at 9 so the checks show EM_GETSEL wrote them. Its return value holds start in the
    // low word and end in the high word.
    DWORD start = 9, end = 9;
    SendMessageA(edit, EM_SETSEL, 0, -1);
    EXPECT_EQ(SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                           reinterpret_cast<LPARAM>(&end)),
              MAKELONG(0, 2));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 2u);
    DestroyWindow(dialog);
}

TEST(Edit, DoubleByteCharactersStayWhole) {
    TestMachine m(DescriptionBuilder().Set("machine", "language", "0x411").Set("machine",
                                                                                "codepage", "932"));
    HWND dialog = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(131), nullptr,
                                     dialog_test::RecordingProc, 0);
    HWND edit = GetDlgItem(dialog, 1068);
    // The limit counts bytes: "a" plus one two-byte character is exactly 3.
    SendMessageA(edit, EM_LIMITTEXT, 3, 0);
    Type(edit, "a\x83L\x83L");  // the second character does not fit
    // The second two-byte character would need bytes 4 and 5, so it is dropped whole instead of
    // leaving a lone lead byte.
    EXPECT_EQ(TextOf(edit), "a\x83L");
    Type(edit, "\b");
    // Backspace removes both bytes of the character before the caret.
    EXPECT_EQ(TextOf(edit), "a");
    DestroyWindow(dialog);
}
