/*
 * Checks Control_RunDLL's command-line parsing against a table of lines and their expected module,
 * applet and parameters. It also checks that items which cannot be opened end in a message box.
 * The test machine records every box shown, which ui::ReadShown returns in order.
 */
#include <gtest/gtest.h>

#include "shell32/control_panel.h"
#include "testing/test_machine.h"
#include "user32/harness/ui_record.h"

using vyx::testing::TestMachine;
namespace ui = vyx::user32::ui;

TEST(ControlPanel, CommandLineNamesModuleAppletAndParameters) {
    struct Case {
        const char* line;
        const char* module;
        int applet;
        const char* parameters;
    } cases[] = {
        {"desk.cpl,,3", "desk.cpl", 0, "3"},
        {"desk.cpl", "desk.cpl", 0, ""},
        {"desk.cpl,@1,0", "desk.cpl", 1, "0"},
        {"desk.cpl,Display,1,2", "desk.cpl", 0, "1,2"},  // the rest is the applet's
        {" \"C:\\WINDOWS\\SYSTEM\\desk.cpl\" ,, 3 ", "C:\\WINDOWS\\SYSTEM\\desk.cpl", 0, "3"},
        {"", "", 0, ""},
    };
    for (const Case& c : cases) {
        auto command = vyx::shell32::ParseAppletCommand(c.line);
        EXPECT_EQ(command.module, c.module) << c.line;
        EXPECT_EQ(command.applet, c.applet) << c.line;
        EXPECT_EQ(command.parameters, c.parameters) << c.line;
    }
}

TEST(ControlPanel, AnItemThatCannotBeLoadedIsReportedInABox) {
    TestMachine m;
    // Each line is copied into a writable buffer because Control_RunDLL takes a non-const command
    // line. "kernel32.dll" loads but has no CPlApplet, and the empty line names no module.
    for (const char* line : {"nothere.cpl,,3", "kernel32.dll,,1", ""}) {
        char text[64];
        strcpy(text, line);
        Control_RunDLL(nullptr, nullptr, text, SW_SHOWNORMAL);
    }
    auto shown = ui::ReadShown();
    // All three failures report a box, one per line, in the order they were run.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].caption, "Control Panel");
    EXPECT_NE(shown[0].text.find("nothere.cpl"), std::string::npos);
    EXPECT_NE(shown[1].text.find("kernel32.dll"), std::string::npos);  // no CPlApplet
}
