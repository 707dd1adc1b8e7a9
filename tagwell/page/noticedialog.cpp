#include "noticedialog.h"

#include "devicecontext.h"
#include "handles.h"
#include "noticedialog_ids.h"
#include "paths.h"
#include "startup.h"
#include "statusvalues.h"
#include "win32/commctrl.h"

namespace {

bool g_animationFailed = false;

// Clip files by kind, for more than 8 bits per pixel and for 8 or fewer.
constexpr const char* kClips[3][2] = {{"\\SMStart.avi", "\\8SMStart.avi"},
                                      {"\\SMStop.avi", "\\8SMStop.avi"},
                                      {"\\SMAddT.avi", "\\8SMAddT.avi"}};

int ColourDepth(const std::string& deviceName) {
    UniqueDC dc(CreateDCA(deviceName.c_str(), nullptr, nullptr, nullptr));
    return dc ? GetDeviceCaps(dc.get(), BITSPIXEL) : 0;
}

void SetButtonText(HWND dialog, int id, UINT stringId) {
    char text[64] = "";
    LoadStringA(TagwellInstance(), stringId, text, sizeof text);
    SetDlgItemTextA(dialog, id, text);
}

}  // namespace

NoticeDialog::NoticeDialog(const char* text, int question, int animationKind)
    : m_text(text ? text : ""), m_question(question), m_animationKind(animationKind) {
    InitCommonControls();
}

NoticeDialog::~NoticeDialog() { DestroyWindow(); }

bool NoticeDialog::AnimationFailed() { return g_animationFailed; }

INT_PTR NoticeDialog::DoModal() {
    return DialogBoxParamA(TagwellInstance(), MAKEINTRESOURCEA(IDD_NOTICE), nullptr, DialogProc,
                           reinterpret_cast<LPARAM>(this));
}

BOOL NoticeDialog::Create() {
    m_window = CreateDialogParamA(TagwellInstance(), MAKEINTRESOURCEA(IDD_NOTICE), nullptr,
                                  DialogProc, reinterpret_cast<LPARAM>(this));
    return m_window != nullptr;
}

void NoticeDialog::DestroyWindow() {
    if (m_window) ::DestroyWindow(m_window);
    m_window = nullptr;
}

INT_PTR CALLBACK NoticeDialog::DialogProc(HWND dialog, UINT message, WPARAM wParam,
                                          LPARAM lParam) {
    try {
        if (message == WM_INITDIALOG) {
            auto* self = reinterpret_cast<NoticeDialog*>(lParam);
            SetWindowLongA(dialog, DWL_USER, lParam);
            self->m_window = dialog;
            return self->OnInitDialog();
        }
        auto* self = reinterpret_cast<NoticeDialog*>(GetWindowLongA(dialog, DWL_USER));
        if (!self) return FALSE;
        if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
            EndDialog(dialog, LOWORD(wParam));
            return TRUE;
        }
        if (message == WM_DESTROY) {
            self->OnDestroy();
            self->m_window = nullptr;
        }
    } catch (...) {
        // Nothing crosses the dialog procedure; the dialog goes on as it is.
    }
    return FALSE;
}

BOOL NoticeDialog::OnInitDialog() {
    const std::string& device = CurrentDeviceName();
    if (device.empty()) return FALSE;
    DisplayDeviceContext context;
    context.Open(device.c_str());
    StatusValues status(context);
    status.WriteNumber(kSkip2ndDisplayRestore, 0);

    SetDlgItemTextA(m_window, IDC_NOTICE_TEXT, m_text.c_str());
    ShowWindow(GetDlgItem(m_window, IDC_NOTICE_TEXT), SW_SHOW);
    ShowButtons();
    SetWindowPos(m_window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOREDRAW);

    int depth = ColourDepth(device);
    if (depth == 0) return FALSE;
    char targetDir[kStatusTextSize] = "";
    if (!status.ReadText(kTargetDir, targetDir, sizeof targetDir)) return TRUE;
    std::string path = targetDir;
    if (m_animationKind >= 0 && m_animationKind <= 2)
        path += kClips[m_animationKind][depth <= 8 ? 1 : 0];
    StartAnimation(path);
    return TRUE;
}

void NoticeDialog::ShowButtons() {
    HWND yes = GetDlgItem(m_window, IDOK);
    HWND no = GetDlgItem(m_window, IDCANCEL);
    if (m_question == 1) {
        ShowWindow(yes, SW_SHOW);
        ShowWindow(no, SW_SHOW);
        SetButtonText(m_window, IDOK, IDS_YES);
        SetButtonText(m_window, IDCANCEL, IDS_NO);
        return;
    }
    ShowWindow(yes, SW_HIDE);
    ShowWindow(no, SW_HIDE);
    // Without buttons the box ends 5 pixels below where they would be.
    RECT box, button;
    GetWindowRect(m_window, &box);
    GetWindowRect(yes, &button);
    MoveWindow(m_window, box.left, box.top, box.right - box.left, button.top + 5 - box.top, FALSE);
}

void NoticeDialog::StartAnimation(const std::string& path) {
    HWND picture = GetDlgItem(m_window, IDC_NOTICE_PICTURE);
    HWND animation = GetDlgItem(m_window, IDC_NOTICE_ANIMATION);
    ShowWindow(picture, SW_SHOW);
    if (!g_animationFailed && Animate_Open(animation, path.c_str())) {
        ShowWindow(animation, SW_SHOW);
        Animate_Play(animation, 0, -1, -1);
        return;
    }
    ShowWindow(animation, SW_HIDE);
    g_animationFailed = true;
}

void NoticeDialog::OnDestroy() {
    if (g_animationFailed) return;
    HWND animation = GetDlgItem(m_window, IDC_NOTICE_ANIMATION);
    Animate_Stop(animation);
    Animate_Close(animation);
}
