// vyxsm status and recover: where the game run stands, and closing a run
// that a dead game or daemon left open.
#include <cstdio>

#include "commands.h"
#include "recovery.h"

namespace vyxsm {

// An empty description is taken to mean the status key could not be read, so it gives
// kStoreFailed. Any other text goes to stdout unchanged.
int ShowGameRun() {
    std::string text = DescribeGameRun();
    if (text.empty()) {
        std::fprintf(stderr, "vyxsm: the status key cannot be read (is the suite installed?)\n");
        return kStoreFailed;
    }
    std::fputs(text.c_str(), stdout);
    return kOk;
}

// Each outcome of RecoverGameRun gets its own message on stdout. An outcome that needed no change,
// or that closed the run, still exits kOk. kMarkerKept prints on stdout yet returns kStoreFailed.
// kFailed breaks out of the switch to the shared error below.
int RecoverRun() {
    switch (RecoverGameRun()) {
        case Recovery::kNothingOpen:
            std::printf("No game run is open; nothing to do.\n");
            return kOk;
        case Recovery::kGameRunning:
            std::printf("The game of the open run still runs; nothing was changed.\n");
            return kOk;
        case Recovery::kClosed:
            std::printf("Closed the game run: the settings from before the game are back.\n");
            return kOk;
        case Recovery::kClosedNoSave:
            std::printf("Closed the game run; it had saved no settings, so the desktop stays as it is.\n");
            return kOk;
        case Recovery::kMarkerCleared:
            std::printf("Cleared the marker of a game check: programs are examined again.\n");
            return kOk;
        case Recovery::kMarkerKept:
            std::printf("The game list still cannot be read; the game check's marker stays.\n");
            return kStoreFailed;
        case Recovery::kFailed:
            break;
    }
    // This is reached from kFailed, or from any value the switch does not list.
    std::fprintf(stderr, "vyxsm: the status key cannot be read or written\n");
    return kStoreFailed;
}

}  // namespace vyxsm
