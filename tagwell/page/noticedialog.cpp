/*
 * Runs the notice box. When the dialog starts, it reads the device's settings and shows Yes and No
 * or shrinks the box. It then loads the background picture and plays a clip chosen by kind and
 * colour depth from the target directory. A failed clip sets a process-wide flag, so later notices
 * skip the animation both when starting and when closing. The background is painted only above 8
 * bits per pixel.
 */
#include "noticedialog.h"

#include "devicecontext.h"
#include "handles.h"
#include "noticedialog_ids.h"
#include "paths.h"
#include "skin.h"
#include "startup.h"
#include "statusvalues.h"
#include "win32.h"

namespace {

// Once set, it is never cleared for the life of the process.
bool g_animationFailed = false;

// Clip files by kind, for more than 8 bits per pixel and for 8 or fewer.
constexpr const char* kClips[3][2] = {{"\\SMStart.avi", "\\8SMStart.avi"},
                                      {"\\SMStop.avi", "\\8SMStop.avi"},
                                      {"\\SMAddT.avi", "\\8SMAddT.avi"}};

void SetButtonText(HWND dialog, int id, UINT stringId) {
    char text[64] = "";
    LoadStringA(TagwellInstance(), stringId, text, sizeof text);
    SetDlgItemTextA(dialog, id, text);
}

}  // namespace

NoticeDialog::NoticeDialog(const char* text, int question, int animationKind)
    : CDialogWindow(TagwellInstance(), IDD_NOTICE),
      m_text(text ? text : ""),
      m_question(question),
      m_animationKind(animationKind) {
    // Registers the common controls that the animation control needs.
    InitCommonControls();
}

NoticeDialog::~NoticeDialog() {
    // A modeless notice may still have its window when the object goes.
    if (Handle()) DestroyWindow();
}

bool NoticeDialog::AnimationFailed() { return g_animationFailed; }

void NoticeDialog::DoDataExchange(CDataExchange& dx) {
    dx.Control(IDC_NOTICE_ANIMATION, m_animation);
}

BOOL NoticeDialog::OnInitDialog() {
    CDialogWindow::OnInitDialog();
    const std::string& device = CurrentDeviceName();
    if (device.empty()) return FALSE;
    DisplayDeviceContext context;
    context.Open(device.c_str());
    StatusValues status(context);
    // Set to 0 each time a notice opens.
    status.WriteNumber(kSkip2ndDisplayRestore, 0);

    ::SetDlgItemTextA(Handle(), IDC_NOTICE_TEXT, m_text.c_str());
    ::ShowWindow(GetDlgItem(IDC_NOTICE_TEXT), SW_SHOW);
    ShowButtons();
    ::SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOREDRAW);

    int depth = DeviceColourDepth(device);
    if (depth == 0) return FALSE;
    char targetDir[kStatusTextSize] = "";
    // Without a target directory the box still shows and succeeds, but with no picture or
    // animation.
    if (!status.ReadText(kTargetDir, targetDir, sizeof targetDir)) return TRUE;
    std::string path = targetDir;
    // Kind kStop at 16 bits per pixel appends \SMStop.avi, and at 8 bits \8SMStop.avi; other kinds
    // leave the directory alone.
    if (m_animationKind >= 0 && m_animationKind <= 2)
        path += kClips[m_animationKind][depth <= 8 ? 1 : 0];
    LoadBackgroundPicture(context, context.DriverKey(), TagwellInstance(), m_background);
    StartAnimation(path);
    return TRUE;
}

void NoticeDialog::ShowButtons() {
    HWND yes = GetDlgItem(IDOK);
    HWND no = GetDlgItem(IDCANCEL);
    // Otherwise both buttons are hidden and the box height becomes the button's top plus 5: a box
    // top of 200 and a button top of 290 give 95.
    if (m_question == 1) {
        ::ShowWindow(yes, SW_SHOW);
        ::ShowWindow(no, SW_SHOW);
        SetButtonText(Handle(), IDOK, IDS_YES);
        SetButtonText(Handle(), IDCANCEL, IDS_NO);
        return;
    }
    ::ShowWindow(yes, SW_HIDE);
    ::ShowWindow(no, SW_HIDE);
    // Without buttons the box ends 5 pixels below where they would be.
    RECT box, button;
    ::GetWindowRect(Handle(), &box);
    ::GetWindowRect(yes, &button);
    ::MoveWindow(Handle(), box.left, box.top, box.right - box.left, button.top + 5 - box.top, FALSE);
}

void NoticeDialog::StartAnimation(const std::string& path) {
    HWND animation = m_animation.Handle();
    ::ShowWindow(GetDlgItem(IDC_NOTICE_PICTURE), SW_SHOW);
    if (!g_animationFailed && Animate_Open(animation, path.c_str())) {
        ::ShowWindow(animation, SW_SHOW);
        // Plays from the first frame to the last, repeating without end.
        Animate_Play(animation, 0, -1, -1);
        return;
    }
    ::ShowWindow(animation, SW_HIDE);
    g_animationFailed = true;
}

void NoticeDialog::OnPaint() {
    CPaintDC dc(Handle());
    if (GetDeviceCaps(dc, BITSPIXEL) <= 8) return;
    RECT client;
    ::GetClientRect(Handle(), &client);
    m_background.Draw(dc, &client, nullptr, nullptr, 1);
}

HBRUSH NoticeDialog::OnCtlColor(HDC dc, HWND control, UINT kind) {
    return DialogControlColour(dc, control, kind, CDialogWindow::OnCtlColor(dc, control, kind));
}

void NoticeDialog::OnDestroy() {
    if (!g_animationFailed && m_animation.Handle()) {
        // Skipped after any failed clip in the process, even if this notice never opened one.
        Animate_Stop(m_animation.Handle());
        Animate_Close(m_animation.Handle());
    }
    m_background.Release();
    CDialogWindow::OnDestroy();
}
