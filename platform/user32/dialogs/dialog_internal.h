// The dialog manager's own state of each dialog of this process, shared by
// creation, the dialog procedure, the modal loop and message boxes.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "user32/harness/ui_driver.h"
#include "user32/windows/classes.h"
#include "win32.h"

namespace vyx::user32 {

inline constexpr const char* kDialogClass = "#32770";

struct DialogItem {
    DWORD style = 0, exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    WORD id = 0;
    std::string className;
    std::string text;
    std::optional<WORD> textId;  // a picture of the module, for static controls
};

// A dialog template with its texts in the machine's ANSI code page.
struct DialogTemplate {
    DWORD style = 0, exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    std::string caption;
    WORD pointSize = 0;  // 0: no font given (DS_SETFONT clear)
    std::string face;
    std::vector<DialogItem> items;
};

// Reads a template as the platform lays it out; false when it is damaged.
bool ParseDialogTemplate(const BYTE* data, size_t size, DialogTemplate& out);

struct DialogState {
    DLGPROC proc = nullptr;
    LPARAM param = 0;
    int templateId = 0;
    int baseX = 6, baseY = 13;  // dialog base units in pixels, from the template font
    HFONT font = nullptr;       // WM_SETFONT's, at first the template's
    HFONT ownFont = nullptr;    // made from the template; deleted with the dialog
    bool messageBox = false;
    bool modal = false;
    bool ended = false;
    INT_PTR result = 0;
    std::string answeredBy;  // who ended a modal dialog, for the record
    HWND lastFocus = nullptr;  // the control that had the focus when the dialog was deactivated
};

// The state of a dialog of this process, or null.
std::shared_ptr<DialogState> FindDialogState(HWND dialog);
void AddDialogState(HWND dialog, std::shared_ptr<DialogState> state);
void RemoveDialogState(HWND dialog);

// The basic controls' classes, for the platform's own classes (classes.h).
void AddControlClasses(std::vector<WindowClass>& classes);

// Creates a dialog and its controls, sends WM_INITDIALOG and shows it when the
// template asks. Null when the window or a control cannot be created.
HWND CreateDialogFrom(HINSTANCE instance, const DialogTemplate& t, int templateId, HWND owner,
                      DLGPROC proc, LPARAM param, bool messageBox);

// Runs the modal loop of a created dialog until EndDialog, destroys it and
// returns its result. `modal` describes it to the driver.
INT_PTR RunModalDialog(HWND dialog, HWND owner, ui::Modal& modal);

// Dialog units of a template font, in pixels (point size 0: the system font).
void BaseUnitsForFont(WORD pointSize, const std::string& face, int& baseX, int& baseY);
// The font of a template's DS_SETFONT point size and face, at the machine's
// dots per inch; the caller deletes it.
HFONT DialogFont(WORD pointSize, const std::string& face);

}  // namespace vyx::user32
