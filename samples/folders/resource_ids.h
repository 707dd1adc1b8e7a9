// Identifiers shared by the program's code and its resource text (folders.vrc).
#pragma once

// The document kind: the frame's title string, menu, accelerators and tool bar.
constexpr unsigned kIdMainFrame = 128;
constexpr unsigned kIdAboutDialog = 100;

// Commands of the menu, the accelerators and the tool bar.
constexpr unsigned kCommandRefresh = 32771;
constexpr unsigned kCommandAbout = 57664;
// "Exit" is the framework's kCommandAppExit (57665): the frame closes itself.
