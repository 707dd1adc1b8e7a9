// The person at a terminal answers boxes and fills in dialogs: the box or
// dialog is printed once, then each line typed is one answer or step.
#pragma once

#include <optional>

#include "ui_driver.h"

namespace vyx::user32::ui {

void ShowOnTerminal(const Modal& modal);
// A step from a line the person has finished typing; nothing when no line is
// ready. An empty line is an answer with button 0: take the default button.
std::optional<Step> ReadTerminalStep(const Modal& modal);

}  // namespace vyx::user32::ui
