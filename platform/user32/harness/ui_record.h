// What message boxes and dialogs showed, recorded per machine when they close
// so that tests and people can read it back: <session>/ui-log.txt, one line
// per box or dialog, appended whole by each process.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "win32.h"

namespace vyx::user32::ui {

struct Shown {
    std::string kind;     // "messagebox", "dialog", or "step" (one step of the driver)
    DWORD pid = 0;
    std::string caption;  // texts as shown, in the machine's ANSI code page
    std::string text;     // a message box's text; a step as written
    DWORD style = 0;      // the message box type, or the dialog's window style
    DWORD owner = 0;      // owner window handle, 0 for none; a step: the box or dialog
    int templateId = 0;   // dialog template identifier, 0 when built in memory
    std::vector<std::string> buttons;  // message box buttons, in order ("Yes", "No")
    int result = 0;       // the answer (IDYES ...), the dialog's end result, 1 for a step taken
    std::string by;       // who answered: test, script, terminal, default or program
    std::map<int, std::string> controls;  // dialog: final text of every control
    std::map<int, int> checks;            // dialog: final state of every check box
};

// Appends one record to the current machine's log.
void Record(const Shown& shown);
// Every box and dialog of the current machine, oldest first.
std::vector<Shown> ReadShown();
// Every step the driver took on the current machine, oldest first.
std::vector<Shown> ReadSteps();
// Where the log lives.
std::string ShownLogPath();

}  // namespace vyx::user32::ui
