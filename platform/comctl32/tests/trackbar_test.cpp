/*
 * Tests the trackbar through the `Parent` helper, which creates the control, sends it messages,
 * clicks on it and collects what its parent heard as text lines. Each scroll line gives the TB_
 * code and then the position, which is 0 except for thumb codes. Every change made by key or mouse
 * ends with TB_ENDTRACK (8). A bare `Heard()` call sets earlier lines aside.
 */
#include <gtest/gtest.h>

#include "notify_parent.h"
#include "testing/test_machine.h"
#include "win32.h"

using control_test::Lines;
using control_test::Parent;
using vyx::testing::TestMachine;

TEST(Trackbar, MessagesMoveSilentlyAndPeopleAreHeard) {
    TestMachine m;
    Parent p(TRACKBAR_CLASSA, TBS_HORZ, 116, 30);  // a channel of 100 pixels
    p.Send(TBM_SETRANGE, TRUE, MAKELONG(0, 10));
    EXPECT_EQ(p.Send(TBM_GETRANGEMAX), 10);
    p.Send(TBM_SETPOS, TRUE, 15);
    EXPECT_EQ(p.Send(TBM_GETPOS), 10);  // kept within the range
    p.Send(TBM_SETPOS, TRUE, 4);
    // Returns the page size it replaces, 20.
    EXPECT_EQ(p.Send(TBM_SETPAGESIZE, 0, 3), 20);
    EXPECT_TRUE(p.Heard().empty());

    // The cases run in order from position 4. Right goes to 5 and left back to 4. Page down adds
    // the new page size 3, giving 7. Home goes to 0 and End to 10. A click at x 20, left of the
    // thumb at 10, pages up to 7.
    struct Case {
        UINT message;
        WPARAM key;
        int x;
        LONG pos;
        const char* heard;
    } cases[] = {
        {WM_KEYDOWN, VK_RIGHT, 0, 5, "scroll 1 0"}, {WM_KEYDOWN, VK_LEFT, 0, 4, "scroll 0 0"},
        {WM_KEYDOWN, VK_NEXT, 0, 7, "scroll 3 0"},  {WM_KEYDOWN, VK_HOME, 0, 0, "scroll 6 0"},
        {WM_KEYDOWN, VK_END, 0, 10, "scroll 7 0"},  {WM_LBUTTONDOWN, 0, 20, 7, "scroll 2 0"},
    };
    for (const Case& c : cases) {
        if (c.message == WM_KEYDOWN) {
            p.Send(WM_KEYDOWN, c.key);
            p.Send(WM_KEYUP, c.key);
        } else {
            p.Click(c.x, 10);
        }
        EXPECT_EQ(p.Send(TBM_GETPOS), c.pos) << c.heard;
        EXPECT_EQ(p.Heard(), (Lines{c.heard, "scroll 8 0"}));
    }

    // The thumb dragged: TB_THUMBTRACK while it moves, TB_THUMBPOSITION where it is let go.
    p.Send(TBM_SETPOS, TRUE, 0);
    p.Heard();
    // The channel starts 8 pixels in, at x = 8 + 10 × position. So x 58 is position 5, and x 300
    // clamps to 10.
    p.Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, 10));  // on the thumb at 0
    EXPECT_EQ(GetCapture(), p.control);
    p.Send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(58, 10));
    p.Send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(300, 10));  // beyond the end: the end
    p.Send(WM_LBUTTONUP, 0, MAKELPARAM(300, 10));
    EXPECT_EQ(p.Send(TBM_GETPOS), 10);
    // TB_THUMBTRACK (5) at 5 and again at 10, then TB_THUMBPOSITION (4) at 10, then TB_ENDTRACK.
    EXPECT_EQ(p.Heard(), (Lines{"scroll 5 5", "scroll 5 10", "scroll 4 10", "scroll 8 0"}));
    EXPECT_EQ(GetCapture(), nullptr);
}
