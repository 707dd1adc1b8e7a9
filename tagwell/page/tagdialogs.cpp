/*
 * Both name dialogs come from one base that loads the caption, button and label texts from string
 * resources. The base also loads the background picture when the dialog starts and releases it on
 * destroy. The picture is painted only when the subclass's PaintDepth is above 8: Add Tag uses the
 * paint DC's bits per pixel, and Rename Tag uses the current device's depth, or 0 with no device.
 * Rename Tag's starting text is a file-scope string that SetNameToRename must set before DoModal.
 */
#include "tagdialogs.h"

#include "page_ids.h"
#include "paths.h"
#include "skin.h"
#include "startup.h"
#include "taglist.h"

namespace {

// Room the page reads a row's text with: 31 characters.
constexpr size_t kRenameShown = 31;

// Shared by every Rename Tag dialog. It keeps the last name set until the next call.
std::string g_nameToRename;

// The buffer starts empty, so a missing resource gives "". Longer texts are cut to 255 characters.
std::string LoadText(UINT id) {
    char text[256] = "";
    LoadStringA(TagwellInstance(), id, text, sizeof text);
    return text;
}

}  // namespace

TagNameDialog::TagNameDialog(UINT templateId, UINT labelId)
    : CDialogWindow(TagwellInstance(), templateId), m_labelId(labelId) {}

void TagNameDialog::DoDataExchange(CDataExchange& dx) {
    // No longer than the store keeps, so what is typed is what is stored.
    dx.Text(IDC_NAME_EDIT, m_name, kMaxTagName);
}

BOOL TagNameDialog::OnInitDialog() {
    CDialogWindow::OnInitDialog();
    SetWindowText(LoadText(IDS_CAPTION).c_str());
    ::SetDlgItemTextA(Handle(), IDOK, LoadText(IDS_OK).c_str());
    ::SetDlgItemTextA(Handle(), IDCANCEL, LoadText(IDS_CANCEL).c_str());
    ::SetDlgItemTextA(Handle(), IDC_NAME_LABEL, LoadText(m_labelId).c_str());
    DisplayDeviceContext context;
    LoadBackgroundPicture(context, DriverKeyCopy(), TagwellInstance(), m_background);
    return TRUE;
}

void TagNameDialog::OnPaint() {
    CPaintDC dc(Handle());
    // At 8 bits or less, including Rename Tag's 0 with no device, only the default painting shows.
    if (PaintDepth(dc) <= 8) return;
    RECT client;
    ::GetClientRect(Handle(), &client);
    m_background.Draw(dc, &client, nullptr, nullptr, 1);
}

HBRUSH TagNameDialog::OnCtlColor(HDC dc, HWND control, UINT kind) {
    return DialogControlColour(dc, control, kind, CDialogWindow::OnCtlColor(dc, control, kind));
}

void TagNameDialog::OnDestroy() {
    m_background.Release();
    CDialogWindow::OnDestroy();
}

AddTagDialog::AddTagDialog() : TagNameDialog(IDD_ADDTAG, IDS_INPUT_NAME) {}

int AddTagDialog::PaintDepth(HDC paintDc) const { return GetDeviceCaps(paintDc, BITSPIXEL); }

RenameTagDialog::RenameTagDialog() : TagNameDialog(IDD_RENAMETAG, IDS_INPUT_NEW_NAME) {}

void RenameTagDialog::SetNameToRename(const std::string& name) {
    // For example, a 40-character row text starts the dialog with its first 31 characters.
    g_nameToRename = name.substr(0, kRenameShown);
}

BOOL RenameTagDialog::OnInitDialog() {
    TagNameDialog::OnInitDialog();
    ::SetDlgItemTextA(Handle(), IDC_NAME_EDIT, g_nameToRename.c_str());
    return TRUE;
}

int RenameTagDialog::PaintDepth(HDC) const {
    const std::string& device = CurrentDeviceName();
    return device.empty() ? 0 : DeviceColourDepth(device);
}
