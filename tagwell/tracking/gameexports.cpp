#include "gameexports.h"

#include <cstring>
#include <string>

#include "noticedialog.h"
#include "notices.h"
#include "paths.h"
#include "processlookup.h"
#include "statusvalues.h"
#include "taglist.h"

namespace {

constexpr UINT kSaveChangesQuestion = 403;

// Starts the game from its full path, in its own folder, which also becomes
// the caller's current directory; nothing is waited for or kept.
void StartGame(const char* fullPath) {
    std::string directory;
    if (const char* slash = std::strrchr(fullPath, '\\')) {
        directory.assign(fullPath, slash);
        SetCurrentDirectoryA(directory.c_str());
    }
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started = {};
    if (!CreateProcessA(fullPath, nullptr, nullptr, nullptr, FALSE, 0, nullptr,
                        directory.empty() ? nullptr : directory.c_str(), &startup, &started))
        return;
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
}

// Waits up to the end polls for the game to go; false when it still runs.
bool WaitForGameEnd(const char* exeName) {
    for (int poll = 0; tracking::IsProgramRunning(exeName, nullptr); ++poll) {
        Sleep(kPollTime);
        if (poll + 1 == kEndPolls) return false;
    }
    return true;
}

// On Yes the tag takes exactly the components captured now; one that does
// not take part in the capture keeps the tag's own settings.
void OfferToKeepChanges(TagList& list, int slot) {
    char question[256];
    LoadTagwellString(kSaveChangesQuestion, question, sizeof question);
    if (!AskQuestion(question)) return;
    const char* device = CurrentDeviceName().c_str();
    list.CaptureCurrentSettings(device, true, kScratchSlot);
    if (!list.LoadTagSettings(true, slot)) return;
    list.LoadCapturedComponents(true, kScratchSlot);
    list.SaveComponentTrees(true, slot, nullptr, -1);
}

}  // namespace

bool SavedSystemFileExists() {
    std::string saved = ProfileDirectory() + "\\vyxsmcur.gam";
    return GetFileAttributesA(saved.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool SystemSavedForThisRun(const StatusValues& status) {
    DWORD saved = 0;
    return status.ReadNumber(kSystemSaved, saved) && saved == 1 && SavedSystemFileExists();
}

namespace tracking {

int RestoreGame() {
    ShowProgressNotice(NoticeDialog::kStart);
    int result = 0;
    char fullPath[kFullNameSize] = "";
    {
        TagList list;
        if (!list.Open(CurrentDeviceName().c_str())) return 0;
        StatusValues status(list);
        char game[kStatusTextSize] = "";
        status.ReadText(kGameInProcess, game, sizeof game);
        status.ReadText(kGameFullNameInProcess, fullPath, sizeof fullPath);
        int found = 0, slot = -1;
        if (!TagList::FindGameTagByExe(false, game, &found, &slot)) return 0;
        if (found) {
            const char* device = CurrentDeviceName().c_str();
            list.CaptureCurrentSettings(device, true, kSavedSystemSlot);
            if (SavedSystemFileExists()) status.WriteNumber(kSystemSaved, 1);
            list.LoadTagSettings(true, slot);
            list.ApplyToSystem(device);
            result = 1;
        }
    }
    StartGame(fullPath);
    return result;
}

int RestoreSystem() {
    DisplayDeviceContext context;
    if (!context.Open(CurrentDeviceName().c_str())) return 0;
    StatusValues status(context);
    char game[kStatusTextSize] = "";
    status.ReadText(kGameInProcess, game, sizeof game);
    if (!WaitForGameEnd(game)) return 0;

    TagList list;
    int found = 0, slot = -1;
    if (!TagList::FindGameTagByExe(false, game, &found, &slot)) return 0;
    DWORD updated = 0;
    if (status.ReadNumber(kSettingUpdated, updated) && updated != 0 && found)
        OfferToKeepChanges(list, slot);
    ShowProgressNotice(NoticeDialog::kStop);
    bool saved = SystemSavedForThisRun(status);
    status.WriteText(kGameInProcess, kNoGame);
    status.WriteText(kGameFullNameInProcess, kNoGame);
    status.WriteNumber(kSystemSaved, 0);
    // Nothing saved by this run (the game had no tag, or the capture never
    // finished): the desktop stays as it is.
    if (!saved) return 1;
    list.LoadTagSettings(true, kSavedSystemSlot);
    return list.ApplyToSystem(CurrentDeviceName().c_str());
}

}  // namespace tracking
