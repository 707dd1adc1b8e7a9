// Beyond the game run itself: telling where it stands, and closing a run
// that was left open because the game or the daemon died.
#pragma once

#include <string>

// Where the game run stands, in words, from the status values of the
// current device's status key; empty when the key cannot be read.
std::string DescribeGameRun();

enum class Recovery {
    kNothingOpen,   // no game run is under way
    kGameRunning,   // the run's game still runs: nothing is done
    kClosed,        // the saved settings were applied and the run values reset
    kClosedNoSave,  // the run values were reset; this run had saved no settings
    kMarkerCleared, // a failed game check's marker was cleared: the profile reads again
    kMarkerKept,    // a game check's marker stands and the profile still cannot be read
    kFailed,        // the status key cannot be read or written
};

// Closes a run whose game no longer runs: applies the settings this run
// saved before the game ("vyxsmcur.gam"; an older file is never applied) and
// resets the run values. Nothing is done while the game still runs. The
// marker of a game check that could not read the game list is cleared once
// the profile reads again.
Recovery RecoverGameRun();
