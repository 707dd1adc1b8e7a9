/*
 * Reads the game run's status values and either describes them in words or closes a run left open.
 * ReadRun fills RunValues, and both entry points branch in the same order: the check marker first,
 * then no run, then a run under way. RecoverGameRun applies the saved system settings through
 * TagList before it resets the run values.
 */
#include "recovery.h"

#include <cstdio>

#include "gameexports.h"
#include "paths.h"
#include "processlookup.h"
#include "statusvalues.h"
#include "taglist.h"

namespace {

// These defaults stand for any number that cannot be read: the hook counts as enabled, everything
// else as 0.
struct RunValues {
    char game[kStatusTextSize] = "";
    DWORD destroyStatus = 0;
    DWORD verdict = 0;
    DWORD enableHook = 1;
    DWORD hook = 0;
};

bool ReadRun(const StatusValues& status, RunValues& run) {
    // Only GameInProcess is required; each unreadable number keeps its default.
    if (!status.ReadText(kGameInProcess, run.game, sizeof run.game)) return false;
    status.ReadNumber(kDestroyWndStatus, run.destroyStatus);
    status.ReadNumber(kGameInSMStatus, run.verdict);
    status.ReadNumber(kEnableHook, run.enableHook);
    status.ReadNumber(kHookHandle, run.hook);
    return true;
}

// Whether the game list reads as a game check reads it (the store shows its
// warning when it does not).
bool ProfileReadable() {
    int found = 0;
    // An empty name is looked up only to learn whether the lookup itself succeeds; what it finds
    // is discarded.
    return TagList::FindGameTagByExe(false, "", &found, nullptr) != 0;
}

bool RunUnderWay(const RunValues& run) {
    // Any value other than the two markers counts as a run, an empty one included, as the hook
    // treats it.
    return lstrcmpiA(run.game, kNoGame) != 0 && lstrcmpiA(run.game, kCheckMarker) != 0;
}

// 1 and 2 are what the hook writes when it stops a game and when that game's window goes away;
// anything else, such as the 3 written for an unlisted program, reads as under way.
const char* Stage(DWORD destroyStatus) {
    switch (destroyStatus) {
        case 1: return "stopped by the hook, its settings being applied";
        case 2: return "running under its tag";
        default: return "under way";
    }
}

}  // namespace

std::string DescribeGameRun() {
    DisplayDeviceContext context;
    if (!context.Open(CurrentDeviceName().c_str())) return "";
    RunValues run;
    if (!ReadRun(StatusValues(context), run)) return "";
    std::string text = run.hook ? "The shell hook is installed" : "The shell hook is not installed";
    text += run.enableHook ? ".\n" : " and paused while a game is added.\n";
    if (lstrcmpiA(run.game, kCheckMarker) == 0) {
        text += "A game check's marker stands: a check is asking now";
        text += ProfileReadable()
                    ? ", or one could not read the game list; no program is examined until "
                      "it is cleared (vyxsm recover clears it).\n"
                    : ". The game list cannot be read (" + ProfileFilePath() +
                          "): no program is examined until the marker is cleared; mend the "
                          "profile, then vyxsm recover clears it.\n";
    } else if (!RunUnderWay(run)) {
        text += "No game run is under way.";
        // 1 and 3 are kNotListed and kLeaveGame; verdict 2 adds no sentence.
        if (run.verdict == 1) text += " The last program examined is not a listed game.";
        if (run.verdict == 3) text += " The last listed game examined was left alone.";
        text += "\n";
    } else {
        text += std::string("Game run of ") + run.game + ": " + Stage(run.destroyStatus);
        text += tracking::IsProgramRunning(run.game, nullptr)
                    ? ".\n"
                    : "; the game no longer runs (vyxsm recover closes the run).\n";
    }
    return text;
}

Recovery RecoverGameRun() {
    TagList list;
    // The opened list serves both as the context of the status values and for loading the saved
    // settings.
    if (!list.Open(CurrentDeviceName().c_str())) return Recovery::kFailed;
    StatusValues status(list);
    RunValues run;
    if (!ReadRun(status, run)) return Recovery::kFailed;
    // Tested before RunUnderWay, since the marker is not kNoGame and would otherwise count as a
    // game run.
    if (lstrcmpiA(run.game, kCheckMarker) == 0) {
        // A check that is asking writes its previous value back itself.
        if (!ProfileReadable()) return Recovery::kMarkerKept;
        return status.WriteText(kGameInProcess, kNoGame) ? Recovery::kMarkerCleared
                                                         : Recovery::kFailed;
    }
    if (!RunUnderWay(run)) return Recovery::kNothingOpen;
    // Nothing is written while the run's game still runs.
    if (tracking::IsProgramRunning(run.game, nullptr)) return Recovery::kGameRunning;

    bool saved = SystemSavedForThisRun(status);
    // The settings are applied only when this run saved them and the saved slot loads; the result
    // still follows saved alone.
    if (saved && list.LoadTagSettings(true, kSavedSystemSlot))
        list.ApplyToSystem(CurrentDeviceName().c_str());
    // The && chain stops at the first failed write, so values after it keep what they held; the
    // hook switch goes back to 1.
    bool reset = status.WriteText(kGameInProcess, kNoGame) &&
                 status.WriteText(kGameFullNameInProcess, kNoGame) &&
                 status.WriteNumber(kDestroyWndStatus, 0) &&
                 status.WriteNumber(kRestoreSysStatus, 0) && status.WriteNumber(kEnableHook, 1) &&
                 status.WriteNumber(kSystemSaved, 0);
    if (!reset) return Recovery::kFailed;
    return saved ? Recovery::kClosed : Recovery::kClosedNoSave;
}
