// The notice of the game exports: the timed notice whose animation plays
// while its caller sleeps, the question, the clip chosen by colour depth, the
// process-wide animation-failed flag, and its pictures.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "comctl32/animate_state.h"
#include "comctl32/avi_clip.h"
#include "noticedialog.h"
#include "noticedialog_ids.h"
#include "paths.h"
#include "statusvalues.h"
#include "testing/golden.h"
#include "testing/screen.h"
#include "testing/test_machine.h"
#include "user32/harness/ui_driver.h"
#include "utility_values.h"
#include "win32.h"

using namespace vyx::testing;
namespace ui = vyx::user32::ui;

namespace {

constexpr const char* kInstallDir = "C:\\Vyx";

// A machine at the given depth whose status key names the installation
// directory, with the machine's clock 20 times faster.
class NoticeMachine {
public:
    explicit NoticeMachine(int bits)
        : machine_(AtDepth(bits).Set("machine", "clock_scale", "20")) {
        InitStatusPaths("");
        HKEY key = nullptr;
        RegCreateKeyA(HKEY_LOCAL_MACHINE, StatusKeyPath().c_str(), &key);
        RegCloseKey(key);
        CreateDirectoryA(kInstallDir, nullptr);
        Status().WriteText(kTargetDir, kInstallDir);
    }
    StatusValues Status() { return StatusValues(context_); }
    // A clip in the installation directory: `frames` frames of 100 ms.
    void WriteClip(const char* name, int frames) {
        std::ofstream(machine_.HostPathOnC(std::string("Vyx\\") + name), std::ios::binary)
            << vyx::comctl32::MakeAviClip(40, 30, frames, 100000);
    }

private:
    TestMachine machine_;
    DisplayDeviceContext context_;
};

// The screen's pixels under a window.
std::vector<COLORREF> PixelsOf(HWND window) {
    RECT r;
    GetWindowRect(window, &r);
    HDC screen = GetDC(nullptr);
    std::vector<COLORREF> pixels;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) pixels.push_back(GetPixel(screen, x, y));
    ReleaseDC(nullptr, screen);
    return pixels;
}

vyx::comctl32::AnimationState AnimationOf(HWND notice) {
    vyx::comctl32::AnimationState state;
    vyx::comctl32::QueryAnimation(GetDlgItem(notice, IDC_NOTICE_ANIMATION), state);
    return state;
}

}  // namespace

TEST(Notice, TimedNoticeMovesItsPictureWhileTheCallerSleeps) {
    NoticeMachine m(16);
    m.WriteClip("SMStart.avi", 20);
    m.Status().WriteNumber(kSkip2ndDisplayRestore, 1);
    NoticeDialog notice("Setting the environment...", 0, NoticeDialog::kStart);
    ASSERT_TRUE(notice.CreateModeless());
    HWND window = notice.Handle();
    PumpMessages();
    HWND animation = GetDlgItem(window, IDC_NOTICE_ANIMATION);
    std::vector<COLORREF> before = PixelsOf(animation);

    Sleep(500);  // the caller serves no message meanwhile
    EXPECT_GT(AnimationOf(window).framesAdvanced, 0u);
    EXPECT_TRUE(AnimationOf(window).playing);
    EXPECT_NE(PixelsOf(animation), before) << "the frames were not drawn";

    DWORD skip = 9;
    EXPECT_TRUE(m.Status().ReadNumber(kSkip2ndDisplayRestore, skip));
    EXPECT_EQ(skip, 0u);
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(window, IDOK)));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(window, IDCANCEL)));
    EXPECT_TRUE(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST);
    notice.DestroyWindow();
    EXPECT_FALSE(IsWindow(animation));
}

TEST(Notice, QuestionAnswersYesOrNo) {
    NoticeMachine m(16);
    m.WriteClip("SMAddT.avi", 5);
    struct Case {
        const char* step;
        INT_PTR result;
    } cases[] = {{"click 1", IDOK}, {"click 2", IDCANCEL}};
    for (const Case& c : cases) {
        std::string error;
        ASSERT_TRUE(ui::AddSteps(c.step, error)) << error;
        NoticeDialog question("Keep the changes?", 1, NoticeDialog::kAddTag);
        EXPECT_EQ(question.DoModal(), c.result) << c.step;
    }
    ui::ClearSteps();
}

// Each depth plays its own clip; with the clip missing the animation is
// hidden, and from then on no notice of the process tries again.
TEST(Notice, ClipByDepthAndTheProcessWideFailure) {
    {
        NoticeMachine m(8);
        m.WriteClip("8SMStop.avi", 3);
        NoticeDialog notice("", 0, NoticeDialog::kStop);
        ASSERT_TRUE(notice.CreateModeless());
        EXPECT_TRUE(AnimationOf(notice.Handle()).open);
        EXPECT_FALSE(NoticeDialog::AnimationFailed());
    }
    NoticeMachine m(32);
    m.WriteClip("8SMStop.avi", 3);  // not the one a 32-bit screen plays
    {
        NoticeDialog notice("", 0, NoticeDialog::kStop);
        ASSERT_TRUE(notice.CreateModeless());
        EXPECT_FALSE(AnimationOf(notice.Handle()).open);
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(notice.Handle(), IDC_NOTICE_ANIMATION)));
        EXPECT_TRUE(NoticeDialog::AnimationFailed());
    }
    m.WriteClip("SMStop.avi", 3);
    NoticeDialog later("", 0, NoticeDialog::kStop);
    ASSERT_TRUE(later.CreateModeless());
    EXPECT_FALSE(AnimationOf(later.Handle()).open);
}

class NoticePictures : public ::testing::TestWithParam<int> {};

// A one-frame clip, stopped before the picture is taken. The background
// value names a missing file, so Tagwell's own picture stands in; at 8 bits
// per pixel the notice keeps its plain face.
TEST_P(NoticePictures, TimedNoticeAndQuestion) {
    int bits = GetParam();
    NoticeMachine m(bits);
    SetUtilityValue("PAGE_BACKGROUNDFILE", "C:\\Vyx\\missing.bmp");
    const char* clip = bits <= 8 ? "8SMAddT.avi" : "SMAddT.avi";
    m.WriteClip(clip, 1);
    for (int question : {0, 1}) {
        NoticeDialog notice("Do you want to auto restore setting for <game.exe> ?", question,
                            NoticeDialog::kAddTag);
        ASSERT_TRUE(notice.CreateModeless());
        // Stopped, the player draws nothing more while the picture is taken.
        HWND animation = GetDlgItem(notice.Handle(), IDC_NOTICE_ANIMATION);
        Animate_Stop(animation);
        SetWindowPos(notice.Handle(), nullptr, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        RedrawWindow(notice.Handle(), nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        PumpMessages();
        RECT area{};
        GetWindowRect(notice.Handle(), &area);
        ExpectScreenMatchesGolden(area, std::string(question ? "question_" : "notice_") +
                                            std::to_string(bits));
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, NoticePictures, ::testing::Values(8, 32));
