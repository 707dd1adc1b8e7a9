#include "framework/bars.h"

#include "framework/frame.h"

BOOL CBarWindow::CreateBar(HWND frame, UINT id) {
    RECT r{0, 0, 0, height_};
    if (!CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, r, frame, id)) return FALSE;
    if (auto* owner = dynamic_cast<CFrameWindow*>(FromHandle(frame))) owner->AddBar(this);
    return TRUE;
}

BOOL CToolBarWindow::LoadToolBar(HINSTANCE resources, UINT id) {
    HRSRC found = FindResourceA(resources, MAKEINTRESOURCEA(id), RT_TOOLBAR);
    DWORD size = found ? SizeofResource(resources, found) : 0;
    auto* words = found ? static_cast<const WORD*>(LockResource(LoadResource(resources, found)))
                        : nullptr;
    // Version 1, button width and height, count, then the commands.
    if (!words || size < 8 || words[0] != 1 || size < 8u + 2u * words[3]) return FALSE;
    buttons_.assign(words + 4, words + 4 + words[3]);
    return TRUE;
}

BOOL CToolBarWindow::PressButton(size_t index) {
    if (index >= buttons_.size() || buttons_[index] == 0 || !Handle()) return FALSE;
    SendMessageA(GetParent(), WM_COMMAND, MAKEWPARAM(buttons_[index], 0), 0);
    return TRUE;
}

BOOL CStatusBarWindow::SetPaneText(size_t index, const std::string& text) {
    if (index >= panes_.size()) return FALSE;
    panes_[index] = text;
    if (index == 0 && Handle()) SetWindowText(text.c_str());
    return TRUE;
}

std::string CStatusBarWindow::PaneText(size_t index) const {
    return index < panes_.size() ? panes_[index] : std::string();
}
