/*
 * Tests ui::ParseStep, which turns one script line into a Step or refuses it with an error. A Step
 * holds a kind, an id and a text, and for answer also a caption and a box text. answer takes a
 * button name such as yes or IDCANCEL. type, tick, untick, click, menu, pause and select take a
 * number; type, select and file take a quoted string; wait takes nothing.
 */
#include <gtest/gtest.h>

#include "testing/test_machine.h"
#include "user32/harness/ui_script.h"

using vyx::testing::TestMachine;
namespace ui = vyx::user32::ui;

TEST(UiScript, ParsesStepsAndRefusesBadLines) {
    TestMachine m;
    struct Case {
        const char* line;
        bool ok;
        ui::Step::Kind kind;
        int id;
        const char* text;
    } cases[] = {
        {"answer yes", true, ui::Step::Answer, IDYES, ""},
        {"answer IDCANCEL caption \"Setting\" text \"save\"", true, ui::Step::Answer, IDCANCEL, ""},
        {"type 1068 \"A \\\"quoted\\\" name\"", true, ui::Step::Type, 1068, "A \"quoted\" name"},
        {"type 0x42C \"\"  # an empty field", true, ui::Step::Type, 1068, ""},
        {"tick 1058", true, ui::Step::Tick, 1058, ""},
        {"untick 1058", true, ui::Step::Untick, 1058, ""},
        {"click 1", true, ui::Step::Click, 1, ""},
        {"menu 57601", true, ui::Step::Menu, 57601, ""},
        {"menu", false, {}, 0, ""},
        {"pause 1500", true, ui::Step::Pause, 1500, ""},
        {"pause", false, {}, 0, ""},
        {"wait", true, ui::Step::Wait, 0, ""},
        {"wait 10", false, {}, 0, ""},
        {"select 1052 \"Game.exe\"", true, ui::Step::Select, 1052, "Game.exe"},
        {"file \"C:\\\\GAMES\\\\x.exe\"", true, ui::Step::File, 0, "C:\\GAMES\\x.exe"},
        {"answer Maybe", false, {}, 0, ""},
        {"answer OK caption", false, {}, 0, ""},
        {"type 1068", false, {}, 0, ""},
        {"type x \"y\"", false, {}, 0, ""},
        {"tick 1058 1059", false, {}, 0, ""},
        {"press 1", false, {}, 0, ""},
        {"select 1052", false, {}, 0, ""},
        {"file x.exe", false, {}, 0, ""},
        {"type 1068 \"open", false, {}, 0, ""},
    };
    // Ids may be decimal or hexadecimal, so 0x42C is 1068. Strings use backslash escapes and text
    // after # is dropped. Extra or missing arguments, unknown words and an unclosed quote are
    // refused.
    for (const Case& c : cases) {
        std::optional<ui::Step> step;
        std::string error;
        // The return value says whether the line was accepted; on success step holds the result,
        // otherwise error holds the reason.
        EXPECT_EQ(ui::ParseStep(c.line, "t", step, error), c.ok) << c.line;
        if (!c.ok) {
            // Each refused line must explain itself through error.
            EXPECT_FALSE(error.empty()) << c.line;
            continue;
        }
        // An accepted step line yields a step; a line that holds only a comment is accepted with
        // none, as checked after the loop.
        ASSERT_TRUE(step) << c.line;
        EXPECT_EQ(step->kind, c.kind) << c.line;
        EXPECT_EQ(step->id, c.id) << c.line;
        EXPECT_EQ(step->text, c.text) << c.line;
    }
    std::optional<ui::Step> step;
    std::string error;
    EXPECT_TRUE(ui::ParseStep("   # nothing", "t", step, error));
    EXPECT_FALSE(step);
    // The caption and text after an answer fill caption and boxText, not text. Button names match
    // regardless of case, as "ok" shows.
    ASSERT_TRUE(ui::ParseStep("answer ok caption \"Vyx\" text \"damaged\"", "t", step, error));
    EXPECT_EQ(step->caption, "Vyx");
    EXPECT_EQ(step->boxText, "damaged");
}
