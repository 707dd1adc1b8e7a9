/*
 * Takes the program named by GameInProcess, clears both in-process values, and waits without limit
 * for it to end. Unless it is excluded, it asks whether the tag should be enabled, adds a tag with
 * the current display settings, and tells the page to reload its tags. The hook is held off from
 * just before the change until after that message.
 */
#include <string>

#include "gameexports.h"
#include "notices.h"
#include "paths.h"
#include "processlookup.h"
#include "shellhook.h"
#include "statusvalues.h"
#include "taglist.h"

namespace {

constexpr UINT kAddGameQuestion = 504;

// "Do you want to autorestore setting for <%1> ?" with the file name.
std::string AddGameQuestion(const char* exeName) {
    char format[256];
    LoadTagwellString(kAddGameQuestion, format, sizeof format);
    char text[512] = "";
    DWORD_PTR inserts[] = {reinterpret_cast<DWORD_PTR>(exeName)};
    // With the argument array, %1 takes exeName; when formatting fails, the unformatted text is
    // shown instead.
    if (!FormatMessageA(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ARGUMENT_ARRAY, format, 0, 0,
                        text, sizeof text, reinterpret_cast<va_list*>(inserts)))
        return format;
    return text;
}

void AddToGameList(const char* exeName) {
    TagList list;
    int found = 0, slot = -1;
    // Only a program with no tag yet is offered; a failed lookup adds nothing.
    if (!TagList::FindGameTagByExe(false, exeName, &found, &slot) || found) return;
    // Yes or No sets only Enable: the tag is added either way.
    bool enable = AskQuestion(AddGameQuestion(exeName).c_str());
    int newSlot = -1;
    // A refused tag has no slot: capturing into slot -1 would overwrite the
    // settings saved before a game run.
    if (!list.AddTag(true, exeName, exeName, true, &newSlot) || newSlot < 0) return;
    list.CaptureCurrentSettings(CurrentDeviceName().c_str(), true, newSlot);
    int enabled = 0, autoRestore = 1;
    char hotKey = 'A';
    // Reading the tag back keeps its own auto-restore flag and hot key; the initial values stand
    // when the read leaves them.
    list.GetGameTagStatus(newSlot, &enabled, &autoRestore, &hotKey);
    list.UpdateGameTagStatus(newSlot, enable, autoRestore != 0, hotKey);
}

}  // namespace

namespace tracking {

void InsertGame() {
    DisplayDeviceContext context;
    if (!context.Open(CurrentDeviceName().c_str())) return;
    StatusValues status(context);
    char exeName[kStatusTextSize] = "";
    status.ReadText(kGameInProcess, exeName, sizeof exeName);
    status.WriteText(kGameInProcess, kNoGame);
    status.WriteText(kGameFullNameInProcess, kNoGame);
    while (tracking::IsProgramRunning(exeName, nullptr)) Sleep(kPollTime);
    if (IsExcludedProgram(exeName)) return;

    // The hook passes every event on while the list changes.
    status.WriteNumber(kDestroyWndStatus, 1);
    status.WriteNumber(kEnableHook, 0);
    AddToGameList(exeName);
    DWORD page = 0;
    // The page is told only when its handle was stored.
    if (status.ReadNumber(kSMPageHandle, page))
        SendMessageA(reinterpret_cast<HWND>(UINT_PTR(page)), SMMSG_RELOAD_TAGS, 0, 0);
    status.WriteNumber(kEnableHook, 1);
}

}  // namespace tracking
