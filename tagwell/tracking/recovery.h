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
    kClosedNoSave,  // the run values were reset; there were no saved settings
    kFailed,        // the status key cannot be read or written
};

// Closes a run whose game no longer runs: applies the settings saved before
// the game ("vyxsmcur.gam") and resets the run values. Nothing is done while
// the game still runs.
Recovery RecoverGameRun();
