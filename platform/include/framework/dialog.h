// Dialogs from templates in a module's resources, modal or modeless, with
// data exchange between the controls and the object's members.
#pragma once

#include "framework/window.h"
#include "win32.h"

class CDataExchange;

class CDialogWindow : public CWindowBase {
public:
    // resources: the module whose template `templateId` the dialog is made of.
    CDialogWindow(HINSTANCE resources, UINT templateId, CWindowBase* parent = nullptr);

    // Runs the dialog modally: its result (IDOK, IDCANCEL, EndDialog's value),
    // or -1 when the template or the window cannot be made.
    virtual INT_PTR DoModal();
    // Creates the dialog without waiting; OK and Cancel destroy it.
    BOOL CreateModeless(HWND owner = nullptr);
    BOOL IsModeless() const { return modeless_; }
    // A modeless dialog's keyboard handling (IsDialogMessageA).
    BOOL PreTranslateMessage(MSG& msg) override;

    // Exchanges the data: TRUE takes it from the controls, FALSE puts it in.
    // FALSE when a control named by the exchange is missing.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    HINSTANCE Resources() const { return resources_; }
    UINT TemplateId() const { return templateId_; }

    // The framework's dialog procedure. It meets the object at WM_INITDIALOG
    // (the object it is creating, or one already attached by subclassing)
    // and runs its OnInitDialog; every other message reaches the object
    // through its subclassed window procedure.
    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

protected:
    // Default: puts the data into the controls; TRUE lets the platform set
    // the focus.
    virtual BOOL OnInitDialog();
    // Default: takes the data (stays open when that fails) and ends with IDOK.
    virtual void OnOK();
    // Default: ends with IDCANCEL.
    virtual void OnCancel();
    virtual void DoDataExchange(CDataExchange& dx);
    // Modal: ends the dialog with a result; modeless: destroys it.
    void EndDialog(INT_PTR result);

    const CMessageMap* MessageMap() const override;
    LRESULT WindowProcedure(UINT message, WPARAM wParam, LPARAM lParam) override;
    HWND ParentHandle() const;

private:
    HINSTANCE resources_;
    UINT templateId_;
    CWindowBase* parent_;
    bool modeless_ = false;
};
