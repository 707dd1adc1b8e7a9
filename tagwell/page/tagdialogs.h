// The page's two name dialogs: Add Tag asks for the name of a new normal tag,
// Rename Tag for a new name of the selected one. Both are modal, without
// owner, painted over the page's background picture above 8 bits per pixel.
#pragma once

#include <string>

#include "dib.h"
#include "framework.h"

class TagNameDialog : public CDialogWindow {
public:
    // The entered name, taken when the dialog ends with OK.
    const std::string& Name() const { return m_name; }

protected:
    TagNameDialog(UINT templateId, UINT labelId);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnPaint() override;
    HBRUSH OnCtlColor(HDC dc, HWND control, UINT kind) override;
    void OnDestroy() override;

    // The colour depth the background is painted for; 0 paints nothing.
    virtual int PaintDepth(HDC paintDc) const = 0;

private:
    UINT m_labelId;
    std::string m_name;
    CDib m_background;
};

class AddTagDialog : public TagNameDialog {
public:
    AddTagDialog();

protected:
    int PaintDepth(HDC paintDc) const override;
};

class RenameTagDialog : public TagNameDialog {
public:
    RenameTagDialog();

    // The process-wide name the dialog starts with; the page sets it to the
    // selected row's text, of which the dialog shows 31 characters.
    static void SetNameToRename(const std::string& name);

protected:
    BOOL OnInitDialog() override;
    int PaintDepth(HDC paintDc) const override;
};
