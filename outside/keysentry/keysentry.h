// The hot-key daemon's side of a game run: its window answers the shell
// hook's messages by calling Tagwell's game exports.
#pragma once

#include "win32.h"

// Posted to the daemon's window to add a running program to the game list:
// wParam is the program's process identifier. The daemon names the program
// in GameInProcess and calls InsertGame, which waits until it has ended.
constexpr UINT kInsertGameTrigger = WM_APP + 205;
constexpr const char* kDaemonClass = "VyxKeysentry";

// The daemon's hot key "brighter" (Ctrl+Alt+Page Up): raises the desktop
// gamma's brightness by 10 and sets SettingUpdated, which each game run
// clears when it starts. It arrives as WM_HOTKEY with this identifier.
constexpr int kBrighterHotKey = 1;
#ifndef WM_HOTKEY
#define WM_HOTKEY 0x0312
#endif
