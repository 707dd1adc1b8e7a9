/*
 * Parses resource text in memory and checks the structures that come back, plus the exact
 * "file:line: message" text of each kind of error. The file path passed in is used only for error
 * prefixes and to resolve file names, so no files are touched.
 */
#include <gtest/gtest.h>

#include "source.h"

using namespace vyx::vyxrc;

TEST(ResourceSource, ParsesEveryKindOfResource) {
    const char* text = R"(# test module
language 0x409
strings
  1 "OK"
  302 "Line \"one\"\n\nLine two " # trailing blank kept
end
language 0x411
strings
  1 "了解"
end
bitmap 212 "rows.bmp"
dialog 131 0 0 165 72
  caption "Add Tag"
  font 8 "MS Sans Serif"
  control static 1067 "Input tag name :" 18 13 97 8
  control edit 1068 "" 18 26 127 14 WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP
  control button 1060 "Apply" 247 2 43 14 ~WS_VISIBLE | WS_DISABLED
  control "SysListView32" 1052 "" 5 14 135 70 LVS_REPORT | 0x100
  control static 1072 221 15 10 73 49 SS_BITMAP
end
)";
    ResourceSource s;
    std::string error;
    // Relative file names resolve against the folder of this path, so "rows.bmp" becomes
    // "/res/rows.bmp" though no such file exists.
    ASSERT_TRUE(ParseResourceSource(text, "/res/tagwell.vrc", s, error)) << error;
    // Both blocks together give three strings, in source order. A "language" line changes the
    // language of every later entry, including the bitmap.
    ASSERT_EQ(s.strings.size(), 3u);
    // The escapes \" and \n are decoded. The blank before the closing quote is kept, and the "#"
    // after the quote starts a comment.
    EXPECT_EQ(s.strings[1].text, "Line \"one\"\n\nLine two ");
    EXPECT_EQ(s.strings[1].language, 0x409);
    EXPECT_EQ(s.strings[2].language, 0x411);
    EXPECT_EQ(s.strings[2].text, "了解");
    ASSERT_EQ(s.files.size(), 1u);
    EXPECT_EQ(s.files[0].file, "/res/rows.bmp");
    EXPECT_EQ(s.files[0].language, 0x411);

    ASSERT_EQ(s.dialogs.size(), 1u);
    const DialogEntry& d = s.dialogs[0];
    // With no style line the dialog gets the default style, and the font line adds DS_SETFONT
    // (0x40), giving 0x80C800C0.
    EXPECT_EQ(d.style, 0x80C800C0u);  // popup, caption, system menu, modal frame, font
    EXPECT_EQ(d.pointSize, 8);
    EXPECT_EQ(d.face, "MS Sans Serif");
    ASSERT_EQ(d.controls.size(), 5u);
    // WS_CHILD | WS_VISIBLE (0x50000000) plus WS_BORDER 0x00800000, WS_TABSTOP 0x00010000 and
    // ES_AUTOHSCROLL 0x80 gives 0x50810080.
    EXPECT_EQ(d.controls[1].style, 0x50810080u);
    // "~WS_VISIBLE" clears the visible bit that every control gets, leaving 0x40000000 |
    // 0x08000000.
    EXPECT_EQ(d.controls[2].style, 0x48000000u);  // child, disabled, not visible
    EXPECT_EQ(d.controls[3].className, "SysListView32");
    // A numeric literal can stand among style names: LVS_REPORT (1) | 0x100 plus the forced bits
    // gives 0x50000101.
    EXPECT_EQ(d.controls[3].style, 0x50000101u);
    // A number where the text belongs becomes textId, and the four numbers after it become the
    // position, so cy is 49.
    EXPECT_EQ(d.controls[4].textId, 221);
    EXPECT_EQ(d.controls[4].cy, 49);
}

TEST(ResourceSource, ErrorsNameTheFileAndLine) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"strings\n 1 \"a\n", "x.vrc:2: unterminated text"},
        {"strings\n 1 \"a\"\n 1 \"b\"\nend\n", "x.vrc:3: string 1 already defined on line 2"},
        {"strings\n 1 \"a\"\n", "x.vrc:2: strings block without end"},
        {"strings\n 70000 \"a\"\nend\n", "x.vrc:2: a string identifier out of range"},
        {"menus 1\n", "x.vrc:1: unknown keyword menus"},
        {"menu 1\n popup \"&File\"\n  item \"&Open\" 2\nend\n", "x.vrc:4: menu 1 without end"},
        {"menu 1\n item \"&Open\"\nend\n", "x.vrc:2: expected a command identifier"},
        {"menu 1\n item \"&Open\" 2 bold\nend\n", "x.vrc:2: unknown item flag bold"},
        {"accelerators 1\n \"Ctrl\" 2\nend\n", "x.vrc:2: a key in quotes is one letter or digit"},
        {"accelerators 1\n VK_F13 2\nend\n", "x.vrc:2: unknown key name VK_F13"},
        {"accelerators 1\n \"O\" 2 meta\nend\n", "x.vrc:2: unknown modifier meta"},
        {"accelerators 1\nend\n", "x.vrc:2: accelerators without keys"},
        {"toolbar 1 16\nend\n", "x.vrc:1: expected a button height"},
        {"toolbar 1 16 15\n button 0\nend\n", "x.vrc:2: a button's command is not 0"},
        {"dialog 1 0 0 10\nend\n", "x.vrc:1: expected cy"},
        {"dialog 1 0 0 10 10\n control button 1 \"x\" 1 2 3 4 BS_BOGUS\nend\n",
         "x.vrc:2: unknown style name BS_BOGUS"},
        {"dialog 1 0 0 10 10\n style WS_POPUP WS_CHILD\nend\n",
         "x.vrc:2: expected | between styles"},
        {"dialog 1 0 0 10 10\n", "x.vrc:1: dialog 1 without end"},
        {"bitmap 3 rows.bmp\n", "x.vrc:1: expected a file name in quotes"},
        {"strings\n 1 \"a\\q\"\nend\n", "x.vrc:2: unknown escape in text"},
    };
    for (const Case& c : cases) {
        ResourceSource s;
        std::string error;
        EXPECT_FALSE(ParseResourceSource(c.text, "x.vrc", s, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}
