// The class id under which the installation registers Tagwell's sheet
// extension; the Display control panel finds it through the handler key below
// the adapter's driver key.
#pragma once

inline constexpr const char* kSheetExtensionClass = "{A2890A7D-0B60-42CF-926E-7B1ABC20FC4E}";
inline constexpr const char* kSheetHandlerName = "Setting Manager";
