// Property pages: a dialog-template page whose object is attached to the
// page window that a property sheet creates. The sheet's page procedure
// subclasses the window with the page object at WM_INITDIALOG and passes the
// message on to CDialogWindow::DialogProc, which runs OnInitDialog.
#pragma once

#include <string>
#include <vector>

#include "framework/dialog.h"

class CPropertyPageWindow : public CDialogWindow {
public:
    CPropertyPageWindow(HINSTANCE resources, UINT templateId)
        : CDialogWindow(resources, templateId) {}

    // A copy of the page's template with the given font (DS_SETFONT set), for
    // a page description that carries its template in memory. Empty when the
    // template is missing or damaged.
    std::vector<BYTE> TemplateWithFont(const std::string& face, WORD pointSize) const;

    // The page procedure of a sheet made by CPropertySheetWindow: the page
    // object comes in the page description's lParam.
    static INT_PTR CALLBACK PageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

protected:
    // A page is not ended by its own OK or Cancel: the sheet owns those.
    void OnOK() override {}
    void OnCancel() override {}
    // The sheet's notifications. OnKillActive (default: take the data) FALSE
    // keeps the page; OnApply (default TRUE) FALSE keeps the sheet open on
    // this page; OnSetActive (default TRUE) FALSE refuses the page.
    virtual BOOL OnSetActive() { return TRUE; }
    virtual BOOL OnKillActive() { return UpdateData(TRUE); }
    virtual BOOL OnApply() { return TRUE; }
    virtual void OnReset() {}
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

// A modal property sheet of framework pages (comctl32's PropertySheetA); the
// pages stay the caller's.
class CPropertySheetWindow {
public:
    explicit CPropertySheetWindow(std::string caption, HWND parent = nullptr)
        : caption_(std::move(caption)), parent_(parent) {}
    void AddPage(CPropertyPageWindow* page) { pages_.push_back(page); }
    // PropertySheetA's result: >= 1 when changes were applied, 0 when not,
    // -1 when the sheet could not be made.
    INT_PTR DoModal(UINT startPage = 0);

private:
    std::string caption_;
    HWND parent_;
    std::vector<CPropertyPageWindow*> pages_;
};
