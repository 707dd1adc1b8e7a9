// Dialogs made from a module's templates: the object meets its window at
// WM_INITDIALOG and takes its messages by subclassing, so that handlers and
// Default() work as in any other window.
#include "framework/dialog.h"

#include "framework/exchange.h"
#include "handle_map.h"

namespace fw = vyx::framework;

CDialogWindow::CDialogWindow(HINSTANCE resources, UINT templateId, CWindowBase* parent)
    : resources_(resources), templateId_(templateId), parent_(parent) {}

HWND CDialogWindow::ParentHandle() const { return parent_ ? parent_->Handle() : nullptr; }

// Refused (-1) while the object already has a window. The pending object lets DialogProc bind this
// object at WM_INITDIALOG, and taking it again afterwards clears it if it was never claimed. The
// result is the value given to EndDialog.
INT_PTR CDialogWindow::DoModal() {
    if (Handle()) return -1;
    modeless_ = false;
    fw::SetPendingObject(fw::Pending::Dialog, this);
    INT_PTR result = DialogBoxParamA(resources_, MAKEINTRESOURCEA(templateId_), ParentHandle(),
                                     DialogProc, 0);
    fw::TakePendingObject(fw::Pending::Dialog);
    return result;
}

// Only modeless dialogs need IsDialogMessage in the program's loop, since a modal one runs its own
// loop.
BOOL CDialogWindow::PreTranslateMessage(MSG& msg) {
    return modeless_ && Handle() ? IsDialogMessageA(Handle(), &msg) : FALSE;
}

// Without `owner`, the parent object's window owns the dialog.
BOOL CDialogWindow::CreateModeless(HWND owner) {
    if (Handle()) return FALSE;
    modeless_ = true;
    fw::SetPendingObject(fw::Pending::Dialog, this);
    HWND dialog = CreateDialogParamA(resources_, MAKEINTRESOURCEA(templateId_),
                                     owner ? owner : ParentHandle(), DialogProc, 0);
    fw::TakePendingObject(fw::Pending::Dialog);
    return dialog != nullptr;
}

// The platform's dialog procedure handles only WM_INITDIALOG; every other message reaches the
// object through its subclassed window procedure. An exception from OnInitDialog becomes FALSE so
// that nothing thrown crosses the platform's callback.
INT_PTR CALLBACK CDialogWindow::DialogProc(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message != WM_INITDIALOG) return FALSE;
    CWindowBase* object = FromHandle(dialog);
    if (!object) {
        object = fw::TakePendingObject(fw::Pending::Dialog);
        if (!object || !object->SubclassWindow(dialog)) return FALSE;
    }
    auto* own = dynamic_cast<CDialogWindow*>(object);
    if (!own) return FALSE;
    try {
        return own->OnInitDialog();
    } catch (...) {
        return FALSE;
    }
}

// TRUE reads the controls into members, FALSE writes the members into the controls. The result is
// false when any exchange missed a control or failed to subclass one.
BOOL CDialogWindow::UpdateData(BOOL saveAndValidate) {
    if (!Handle()) return FALSE;
    CDataExchange dx(Handle(), saveAndValidate);
    DoDataExchange(dx);
    return dx.Succeeded();
}

BOOL CDialogWindow::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialogWindow::OnOK() {
    // The dialog stays open when reading the controls back fails.
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialogWindow::OnCancel() { EndDialog(IDCANCEL); }

void CDialogWindow::DoDataExchange(CDataExchange&) {}

void CDialogWindow::EndDialog(INT_PTR result) {
    // A modeless dialog is destroyed, because ::EndDialog only ends a modal one.
    if (modeless_)
        DestroyWindow();
    else
        ::EndDialog(Handle(), result);
}

const CMessageMap* CDialogWindow::MessageMap() const {
    // The IDOK and IDCANCEL handlers sit on top of the base map. The map is function-static, so it
    // is built once.
    static const CMessageMap map(CWindowBase::MessageMap(), {
        CMessageMap::Command(IDOK, &CDialogWindow::OnOK),
        CMessageMap::Command(IDCANCEL, &CDialogWindow::OnCancel),
    });
    return &map;
}

LRESULT CDialogWindow::WindowProcedure(UINT message, WPARAM wParam, LPARAM lParam) {
    // WM_INITDIALOG belongs to the dialog procedure, which the platform calls
    // from the dialog's own class procedure.
    if (message == WM_INITDIALOG) return Default();
    return CWindowBase::WindowProcedure(message, wParam, lParam);
}
