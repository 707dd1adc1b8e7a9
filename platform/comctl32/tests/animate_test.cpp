/*
 * Tests the animation control with AVI clips written onto the test machine's C: drive: opening,
 * playing on the control's own timer, stopping, repeat counts, refused clips and ranges, and
 * autoplay. Each test gets a fresh machine with a scaled clock, a popup parent whose procedure
 * records the control's WM_COMMAND notifications, and a child animation control. Clips come from
 * MakeAviClip and are written with WriteClip, and the control's state is read back with
 * QueryAnimation. SleepUntil only sleeps and polls, so notifications reach g_notes only when a
 * test calls PumpMessages.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <vector>

#include "comctl32/animate_state.h"
#include "comctl32/avi_clip.h"
#include "testing/screen.h"
#include "testing/test_machine.h"
#include "win32.h"

using namespace vyx::testing;
using vyx::comctl32::AnimationState;
using vyx::comctl32::QueryAnimation;

namespace {

// ParentProc keeps only notifications whose low word carries this id, so the autoplay control made
// with id 7 adds nothing to g_notes.
constexpr int kControlId = 1075;

// A parent window that keeps the animation notifications it is posted.
std::vector<WORD> g_notes;

// For WM_COMMAND from a control, LOWORD(wParam) is the control's id and HIWORD(wParam) the
// notification code, such as ACN_START or ACN_STOP.
LRESULT CALLBACK ParentProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_COMMAND && LOWORD(wp) == kControlId) g_notes.push_back(HIWORD(wp));
    return DefWindowProcA(w, m, wp, lp);
}

class Animate : public ::testing::Test {
protected:
    // The clock runs 20 times faster: a 100 ms frame takes 5 ms.
    Animate() : machine_(DescriptionBuilder().Set("machine", "clock_scale", "20")) {
        // g_notes is global and shared by every test, so it is emptied before each one builds its
        // windows.
        g_notes.clear();
        InitCommonControls();
        WNDCLASSA wc{};
        wc.lpfnWndProc = ParentProc;
        wc.lpszClassName = "AnimateParent";
        RegisterClassA(&wc);
        parent_ = CreateWindowExA(0, "AnimateParent", "", WS_POPUP, 0, 0, 200, 100, nullptr,
                                  nullptr, nullptr, nullptr);
        control_ = CreateWindowExA(0, ANIMATE_CLASSA, "", WS_CHILD | ACS_CENTER, 0, 0, 90, 40,
                                   parent_, reinterpret_cast<HMENU>(kControlId), nullptr, nullptr);
    }
    // Destroying the parent also destroys the animation control, its child.
    ~Animate() override { DestroyWindow(parent_); }

    std::string WriteClip(const std::string& name, const std::string& bytes) {
        // Writes the bytes to the host file behind the machine's C: drive and returns the path as
        // the emulated program sees it.
        std::ofstream(machine_.HostPathOnC(name), std::ios::binary) << bytes;
        return "C:\\" + name;
    }
    AnimationState State() {
        AnimationState state;
        // EXPECT rather than ASSERT lets this return a value; on failure the test goes on with a
        // default-constructed state.
        EXPECT_TRUE(QueryAnimation(control_, state));
        return state;
    }
    // Sleeps (serving nothing) until the state satisfies the condition, at
    // most five seconds of real time: a loaded machine runs the player late.
    template <typename Condition>
    AnimationState SleepUntil(Condition condition) {
        // The deadline is in real time. If it passes first, the last state read is returned unmet,
        // and the caller's own checks then fail.
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        AnimationState state = State();
        while (!condition(state) && std::chrono::steady_clock::now() < end) {
            Sleep(100);
            state = State();
        }
        return state;
    }

    TestMachine machine_;
    HWND parent_ = nullptr;
    HWND control_ = nullptr;
};

}  // namespace

TEST_F(Animate, PlaysOnItsOwnClockWhileTheOwnerSleeps) {
    // Arguments are width 16, height 8, 4 frames and 100000 microseconds per frame, which is 100
    // ms, or 5 ms on the clock scaled by 20.
    std::string clip = WriteClip("clip.avi", vyx::comctl32::MakeAviClip(16, 8, 4, 100000));
    ASSERT_TRUE(Animate_Open(control_, clip.c_str()));
    EXPECT_EQ(State().frameCount, 4);
    EXPECT_FALSE(State().playing);

    // Plays from frame 0 to the last frame (-1), repeating endlessly (-1).
    ASSERT_TRUE(Animate_Play(control_, 0, -1, -1));
    // Frames advance while this thread sleeps and serves nothing.
    AnimationState playing =
        SleepUntil([](const AnimationState& s) { return s.framesAdvanced >= 5; });
    EXPECT_TRUE(playing.playing);
    EXPECT_GE(playing.framesAdvanced, 5u);
    EXPECT_LT(playing.frame, 4);

    ASSERT_TRUE(Animate_Stop(control_));
    // The advance count read right after stopping must not grow during the half-second sleep.
    unsigned stoppedAt = State().framesAdvanced;
    Sleep(500);
    EXPECT_FALSE(State().playing);
    EXPECT_EQ(State().framesAdvanced, stoppedAt);
    // The notifications wait in the queue until messages are pumped. Only one start and one stop
    // must arrive.
    PumpMessages();
    EXPECT_EQ(g_notes, (std::vector<WORD>{ACN_START, ACN_STOP}));

    ASSERT_TRUE(Animate_Close(control_));
    EXPECT_FALSE(State().open);
    // Once the clip is closed, playing is refused.
    EXPECT_FALSE(Animate_Play(control_, 0, -1, -1));
}

TEST_F(Animate, RepeatCountEndsPlayOnTheLastFrame) {
    std::string clip = WriteClip("clip.avi", vyx::comctl32::MakeAviClip(16, 8, 3, 100000));
    ASSERT_TRUE(Animate_Open(control_, clip.c_str()));
    // Three frames played from 0 to the last, twice. The first pass goes 0->1->2, which is 2
    // advances. The second goes 2->0->1->2, which is 3 more, so 5 in all, ending on frame 2.
    ASSERT_TRUE(Animate_Play(control_, 0, -1, 2));
    SleepUntil([](const AnimationState& s) { return !s.playing; });
    EXPECT_FALSE(State().playing);
    EXPECT_EQ(State().frame, 2);
    EXPECT_EQ(State().framesAdvanced, 5u);  // 0->2, then 0..2 again
    PumpMessages();
    EXPECT_EQ(g_notes, (std::vector<WORD>{ACN_START, ACN_STOP}));
}

TEST_F(Animate, RefusesMissingOrDamagedClipsAndBadRanges) {
    EXPECT_FALSE(Animate_Open(control_, "C:\\missing.avi"));
    // A RIFF file whose form is WAVE rather than AVI.
    std::string bad = WriteClip("bad.avi", "RIFF\x04\0\0\0WAVE");
    EXPECT_FALSE(Animate_Open(control_, bad.c_str()));
    EXPECT_FALSE(State().open);
    EXPECT_FALSE(Animate_Play(control_, 0, -1, 1));

    std::string clip = WriteClip("clip.avi", vyx::comctl32::MakeAviClip(16, 8, 3, 100000));
    ASSERT_TRUE(Animate_Open(control_, clip.c_str()));
    // Refused because the start frame comes after the end frame.
    EXPECT_FALSE(Animate_Play(control_, 2, 1, 1));
    // Refused because frame 3 lies past the last frame, index 2, of a three-frame clip.
    EXPECT_FALSE(Animate_Play(control_, 0, 3, 1));
}

TEST_F(Animate, AutoplayAndDestroyWhilePlaying) {
    std::string clip = WriteClip("clip.avi", vyx::comctl32::MakeAviClip(16, 8, 4, 100000));
    // ACS_AUTOPLAY starts playing as soon as a clip opens, with no Animate_Play.
    HWND autoplay = CreateWindowExA(0, ANIMATE_CLASSA, "", WS_CHILD | ACS_AUTOPLAY, 0, 0, 90, 40,
                                    parent_, reinterpret_cast<HMENU>(7), nullptr, nullptr);
    ASSERT_TRUE(Animate_Open(autoplay, clip.c_str()));
    AnimationState state;
    ASSERT_TRUE(QueryAnimation(autoplay, state));
    EXPECT_TRUE(state.playing);
    EXPECT_TRUE(DestroyWindow(autoplay));  // stops its player on the way
    // Once the window is destroyed, its animation state can no longer be queried.
    EXPECT_FALSE(QueryAnimation(autoplay, state));
}
