// Identifiers shared by Magnivue's code and its resource text (magnivue.vrc).
#pragma once

// The document kind: the frame's title string, menu, accelerators, tool bar
// and its images.
constexpr unsigned kIdMainFrame = 128;
constexpr unsigned kIdAboutDialog = 100;

// The status bar's panes after the first, and the first's idle text.
constexpr unsigned kIdReady = 129;
constexpr unsigned kIdIndicatorCaps = 130;
constexpr unsigned kIdIndicatorNum = 131;
constexpr unsigned kIdIndicatorScroll = 132;

// Commands; "Exit" is the framework's kCommandAppExit (57665).
constexpr unsigned kCommandAbout = 57664;
