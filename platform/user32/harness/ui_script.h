// Steps that drive message boxes and dialogs as a person would, one per line:
//
//   answer Yes                              press a message box button
//   answer OK caption "Setting" text "save"  ... only for a box whose caption and
//                                           text contain those words
//   type 1068 "My tag"                      type into edit control 1068
//   tick 1058 / untick 1058                 set or clear check box 1058
//   click 1                                 click button 1
//   help 1052                               press F1 on control 1052 (WM_HELP)
//   tab 2                                   click the third tab of a property sheet
//   menu 57601                              choose the menu item of command 57601: of
//                                           the dialog's menu bar, of a program's main
//                                           window, or of the pop-up menu being tracked
//   select 1052 "Game.exe"                  choose a row of a list view, an item of a
//                                           tree view ("Root\Child" names a path), list
//                                           box or combo box, by its text (any case)
//   file "C:\GAMES\GAME.EXE"                choose a file in a file-open dialog: the
//                                           name typed into its name box, then OK
//   pause 1500                              leave the box or dialog as it is for 1500
//                                           ms of the machine's clock (time to take
//                                           its picture), then go on
//   point 120 45                            click with the mouse at that point of the
//                                           box or dialog (from its top-left corner)
//   drag 60 10 160 70                       press there, move to the second point, release
//   keys Tab Shift+Tab Alt+N Enter "text"   press keys on the keyboard: names (Tab, Enter,
//                                           Esc, Space, Backspace, Delete, Home, End, Left,
//                                           Right, Up, Down, PageUp, PageDown, F1-F12, a
//                                           letter or digit) with Shift+, Ctrl+, Alt+,
//                                           and quoted texts typed character by character
//   wait                                    when the steps run out, leave boxes and
//                                           dialogs as they are: another program (or
//                                           vyxmachine click) answers them
//
// point, drag and keys go through the machine's input queue, as a person's
// mouse and keyboard do; the other steps act on the control directly.
//
// Controls are looked up in the dialog, then in its visible child dialogs
// (the shown page of a property sheet).
//
// "#" starts a comment. Texts are UTF-8, as a person writes them, and are
// turned into the machine's ANSI code page when used.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "win32.h"

namespace vyx::user32::ui {

struct Step {
    enum Kind { Answer, Type, Tick, Untick, Click, Help, Tab, Menu, Select, File, Pause, Wait, Point, Drag, Keys };
    // One press of `keys`: virtual keys held together (modifiers first), or
    // a text typed character by character.
    struct Stroke {
        std::vector<WORD> chord;
        std::u16string typed;
    };
    Kind kind = Answer;
    int id = 0;              // button of an answer (IDOK...), control, tab index, command,
                             // milliseconds of a pause
    std::string text;        // typed text (ANSI code page)
    std::string caption;     // answer: the box's caption must contain this
    std::string boxText;     // answer: the box's text must contain this
    std::string origin;      // "file:line" or "test", for messages
    std::string line;        // the step as written, for the record
    POINT at{}, to{};        // point and drag: window coordinates
    std::vector<Stroke> strokes;  // keys
};

// The button identifier of a name ("Yes", "ok", "IDCANCEL", "7").
std::optional<int> ButtonId(const std::string& name);
// The name a button is shown and recorded with ("Yes").
const char* ButtonName(int id);

// Parses one line; an empty or comment line yields no step. On a bad line
// returns false with the reason.
bool ParseStep(const std::string& line, const std::string& origin, std::optional<Step>& out,
               std::string& error);

}  // namespace vyx::user32::ui
