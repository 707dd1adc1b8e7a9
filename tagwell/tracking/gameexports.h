// The heavy half of a game run, called by the hot-key daemon in its own
// process: apply a stopped game's tag and start it again, restore the system
// when it ends, and add a program to the game list.
#pragma once

#include "win32.h"

namespace tracking {

// 1 when the game's tag was found and applied; the game is started again
// whether or not it has a tag.
int RestoreGame();
// The result of applying the settings saved before the game (1 when every
// component took part); 0 when the run was not closed.
int RestoreSystem();
// Adds the program named by GameInProcess once it has ended; returns only
// then.
void InsertGame();

}  // namespace tracking

// How long the progress notices stand, and the game's time to end.
constexpr DWORD kNoticeTime = 3500;
constexpr DWORD kPollTime = 1000;
constexpr int kEndPolls = 6;
// The reserved setting file slots: the system's settings from before the
// game, and the scratch capture at its end.
constexpr int kSavedSystemSlot = -1;
constexpr int kScratchSlot = -2;

class StatusValues;
// Whether "vyxsmcur.gam" is there, and whether the run under way saved it.
bool SavedSystemFileExists();
bool SystemSavedForThisRun(const StatusValues& status);
