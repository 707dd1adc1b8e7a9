#include "notices.h"

#include "gameexports.h"
#include "noticedialog.h"
#include "startup.h"
#include "win32.h"

namespace {

constexpr UINT kProgressText = 505;

}  // namespace

void LoadTagwellString(UINT id, char* buffer, int size) {
    buffer[0] = '\0';
    LoadStringA(TagwellInstance(), id, buffer, size);
}

void ShowProgressNotice(int animationKind) {
    char text[256];
    LoadTagwellString(kProgressText, text, sizeof text);
    NoticeDialog notice(text, 0, animationKind);
    notice.CreateModeless();
    // The window is not served meanwhile, so it paints now; its animation
    // plays on its own.
    RedrawWindow(notice.Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    Sleep(kNoticeTime);
    notice.DestroyWindow();
}

bool AskQuestion(const char* text) {
    NoticeDialog question(text, 1, NoticeDialog::kAddTag);
    return question.DoModal() == IDOK;
}
