// The modal loop of dialogs and message boxes: serves this thread's messages
// (so sent messages, also from other processes, are answered while the dialog
// is open) and lets the driver act whenever the queue is empty.
#include "dialog_internal.h"

namespace vyx::user32 {

INT_PTR RunModalDialog(HWND dialog, HWND owner, ui::Modal& modal) {
    std::shared_ptr<DialogState> state = FindDialogState(dialog);
    state->modal = true;
    bool disabledOwner = owner && IsWindowEnabled(owner);
    if (disabledOwner) EnableWindow(owner, FALSE);
    if (!state->ended) ShowWindow(dialog, SW_SHOWNORMAL);
    while (!state->ended && IsWindow(dialog)) {
        MSG msg;
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(msg.wParam));  // for the loop outside
                break;
            }
            if (msg.hwnd == dialog && ui::IsDriverTimer(msg)) continue;
            if (modal.ownKeys && modal.ownKeys(dialog, msg)) continue;
            if (!IsDialogMessageA(dialog, &msg)) {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
            continue;
        }
        bool acted = ui::DriveIdle(modal);
        if (state->ended) {
            state->answeredBy = modal.by;
            break;
        }
        modal.by.clear();
        if (!acted) WaitMessage();
    }
    ui::EndDrive(modal);
    if (disabledOwner) EnableWindow(owner, TRUE);
    INT_PTR result = state->result;
    if (IsWindow(dialog)) DestroyWindow(dialog);
    return result;
}

}  // namespace vyx::user32
