// Drives open message boxes and dialogs as a person would. While a modal box
// or dialog waits for input, its loop asks the driver at every idle moment;
// the driver takes, in order:
//   1. the next step given by a test (AddSteps) or by the script file named
//      by VYX_UI_SCRIPT (read once per process; see ui_script.h);
//   2. with no script, when stdin and stdout are a terminal: the person at it;
//   3. otherwise the default button, unless the fallback is Wait (someone else,
//      such as another process, will answer).
// A step meant for something else (an answer while a dialog is up, a box whose
// caption or text does not match) stays for later, and the fallback acts.
#pragma once

#include <string>
#include <vector>

#include "ui_script.h"
#include "win32.h"

namespace vyx::user32::ui {

enum class Fallback { DefaultButton, Wait };

// Test API. Steps are parsed as script lines; false and the first error when
// a line is bad (the good lines before it are kept).
bool AddSteps(const std::string& script, std::string& error);
void ClearSteps();
void SetFallback(Fallback fallback);

// What the modal loop of one box or dialog tells the driver.
struct Modal {
    HWND window = nullptr;
    bool messageBox = false;
    std::string caption, text;    // text: a message box's message
    std::vector<int> buttons;     // a message box's buttons, in order
    int defaultButton = IDOK;
    std::string by;               // who acted last (test, script, terminal, default)
    UINT_PTR terminalTimer = 0;
    // Keys the dialog's owner takes before the dialog manager (a property
    // sheet's Ctrl+Tab); true when it took the message.
    bool (*ownKeys)(HWND dialog, const MSG& msg) = nullptr;
    bool pausing = false;         // a pause step holds the box or dialog
    DWORD pauseEnd = 0;           // until this tick count
};

// Acts once if there is something to do; false when the loop should wait.
bool DriveIdle(Modal& modal);
// Who chooses from a pop-up menu being tracked for `owner`. Chosen: the next
// step is "menu <id>" naming a usable item of the menu (the choice is
// recorded; `command` holds it). Person: no such step, but someone may be at
// the machine's screen (the fallback waits for someone else, or a terminal is
// attached): the menu is shown for them. Dismissed: nobody chooses.
enum class PopupChoice { Chosen, Person, Dismissed };
PopupChoice DrivePopupMenu(HMENU menu, HWND owner, UINT& command);
// A program's own loop has nothing to do: the next step, when it is "menu
// <id>", chooses from the menu bar of `window` (enabled, with a menu). True
// when a step was taken.
bool DriveMenuIdle(HWND window);
// Stops watching the terminal for this box or dialog.
void EndDrive(Modal& modal);
// The timer the driver uses to look at the terminal: the loop does not
// dispatch it.
bool IsDriverTimer(const MSG& msg);

// A person's click on a control: mouse down and up at its centre.
void ClickControl(HWND control);

// A control of the dialog, or of one of its visible child dialogs (the shown
// page of a property sheet).
HWND FindControl(HWND dialog, int id);

}  // namespace vyx::user32::ui
