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

protected:
    // A page is not ended by its own OK or Cancel: the sheet owns those.
    void OnOK() override {}
    void OnCancel() override {}
};
