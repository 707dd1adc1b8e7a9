/*
 * Carries out the commands of vyxsm on the tag lists of a TagList: list, show, save, load, add a
 * game tag, change game flags, rename and remove. Each command opens the list, finds its tag
 * through LookUpTag or FindTag, calls one store method, prints a line on stdout and returns an
 * exit code. Failures go through Fail, which prints to stderr and hands back the code, so callers
 * can simply return it. Prepare checks the registry, the display device and the profile file.
 * Finish, run after a command, adds store notices and damaged-file warnings and can replace a kOk
 * result with kDamaged or kOutputFailed.
 */
#include "commands.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "paths.h"
#include "profile.h"
#include "profileseed.h"
#include "taglist.h"

namespace vyxsm {
namespace {

// Why the last store call failed, for a message.
std::string LastErrorText() {
    // Reads the thread's last error, so it must run right after the failing store call, before
    // anything else can change it. Only three codes get words; the others appear as a number.
    DWORD error = GetLastError();
    if (error == ERROR_ALREADY_EXISTS) return "the name is taken";
    if (error == ERROR_TIMEOUT) return "another program holds the tag lists";
    if (error == ERROR_INVALID_DATA) return "the tag list is damaged";
    return "error " + std::to_string(error);
}

// The store failed on the profile file.
int ProfileFailed(const std::string& what) {
    // Example: ProfileFailed("cannot add the tag \"x\"") prints "cannot add the tag "x" in
    // <profile path>: the name is taken" and returns kStoreFailed.
    return Fail(kStoreFailed, what + " in " + ProfileFilePath() + ": " + LastErrorText());
}

// Makes the list; a list that could not be read whole is damaged (Finish
// says so), and what was read is still used.
std::unique_ptr<TagList> OpenList() { return std::make_unique<TagList>(); }

// Damage is known only from the count of warnings shown so far, so this is meaningful only after
// OpenList has built the list.
bool ListIsDamaged() { return DamagedFilesWarningsShown() > 0; }

// The warning's text on one line.
std::string OneLine(std::string text) {
    // Line breaks become blanks first, so "a\n\nb \n" becomes "a  b  ".
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    size_t end = text.find_last_not_of(' ');
    // When the text is empty or all blanks, npos erases from 0 and leaves an empty string.
    // Otherwise the text is cut after its last non-blank, so "a  b  " becomes "a  b".
    text.erase(end == std::string::npos ? 0 : end + 1);
    // Each pass deletes one blank of the first double blank and searches again, so any run of
    // blanks ends up as one: "a  b" becomes "a b".
    for (size_t at; (at = text.find("  ")) != std::string::npos;) text.erase(at, 1);
    return text;
}

enum class LookUp { Found, Missing, Ambiguous };

// The game list is searched unless only normal tags are asked for, and the normal list unless only
// game tags are. A name found in both is Ambiguous, and found is left untouched then, as it is
// when the tag is Missing. found is filled only from the one list that matched.
LookUp LookUpTag(const TagList& list, Lists lists, const std::string& name, FoundTag& found) {
    size_t game = 0, normal = 0;
    bool inGames = lists != Lists::Normal && list.FindTagByName(true, name.c_str(), &game);
    bool inNormals = lists != Lists::Game && list.FindTagByName(false, name.c_str(), &normal);
    if (inGames && inNormals) return LookUp::Ambiguous;
    if (inGames) {
        const GameTag& tag = list.GameTags()[game];
        found = {true, tag.slot, tag.name, tag.settingFile};
    } else if (inNormals) {
        const NormalTag& tag = list.NormalTags()[normal];
        found = {false, tag.slot, tag.name, tag.settingFile};
    }
    return inGames || inNormals ? LookUp::Found : LookUp::Missing;
}


// The preamble of every command on one tag: the list, the tag found in it,
// and kOk or the failure already reported.
struct OpenedTag {
    // Owns the list for the whole command, because the tag's settings are loaded into it and read
    // from it afterwards.
    std::unique_ptr<TagList> list;
    FoundTag tag;
    // kOk, or the code that FindTag has already reported, so callers just return it.
    int status = kOk;
};

OpenedTag OpenTag(Lists lists, const std::string& name) {
    // The list is built before FindTag so that the lookup sees the lists it read, and any damage
    // warning it raised.
    OpenedTag opened{OpenList(), {}, kOk};
    opened.status = FindTag(*opened.list, lists, name, opened.tag);
    return opened;
}

// A null problem means the name passed. Otherwise the message gives the text in quotes, the
// problem and the naming rules, with the limits taken from kMaxTagName and kMaxExeName.
int CheckName(const char* what, const std::string& text, const char* problem) {
    if (!problem) return kOk;
    return Fail(kBadTag, std::string(what) + " " + Quoted(text) + " " + problem +
                             " (names hold 1 to " + std::to_string(kMaxTagName) +
                             " characters, executables up to " + std::to_string(kMaxExeName) +
                             ", on one line, without blanks around them)");
}

int Capture(TagList& list, const FoundTag& tag) {
    // Stores the current settings of the current display device into the tag's slot. On failure
    // the message names the setting file in the profile folder.
    if (!list.CaptureCurrentSettings(CurrentDeviceName().c_str(), tag.isGame, tag.slot))
        return Fail(kStoreFailed, "not every component could save its settings into " +
                                      Quoted(tag.name) + " (" + ProfileDirectory() + "\\" +
                                      tag.settingFile + ")");
    std::printf("saved the current settings of %s into %s\n", CurrentDeviceName().c_str(),
                Quoted(tag.name).c_str());
    return kOk;
}

// Walks the siblings at one depth and recurses into each one's children at depth + 1. An item is
// labelled with its name, or "#" and its identifier when the name is empty. Only items without
// children print a value, and valueText is preferred over the raw value when it is not empty.
void PrintItems(const SettingNode* node, int depth) {
    for (; node; node = node->nextSibling) {
        std::string label = *SettingNode::Text(node->itemName)
                                ? node->itemName
                                : "#" + std::to_string(node->identifier);
        // "%*s" with an empty string prints depth * 2 blanks, so depth 1 indents by two blanks.
        std::printf("%*s%s", depth * 2, "", label.c_str());
        if (!node->firstChild) {
            const char* shown = *SettingNode::Text(node->valueText) ? node->valueText
                                                                     : SettingNode::Text(node->value);
            std::printf(" = %s", shown);
        }
        std::printf("\n");
        PrintItems(node->firstChild, depth + 1);
    }
}

}  // namespace

// Returns the code so that a caller can write "return Fail(code, message)".
int Fail(int code, const std::string& message) {
    std::fprintf(stderr, "vyxsm: %s\n", message.c_str());
    return code;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Reports a missing or ambiguous name. An ambiguous name is sent back to the user with a request
// for --game or --normal, and nothing is chosen for them.
int FindTag(const TagList& list, Lists lists, const std::string& name, FoundTag& found) {
    switch (LookUpTag(list, lists, name, found)) {
    case LookUp::Found: return kOk;
    case LookUp::Missing: return Fail(kBadTag, "no tag " + Quoted(name));
    case LookUp::Ambiguous: break;
    }
    return Fail(kBadTag, "both lists hold a tag " + Quoted(name) + "; say --game or --normal");
}

// Store notices print first, then one line for each damaged file, falling back to the profile file
// when the store named none. Damage and output errors replace only kOk, so an earlier failure
// keeps its own code, and damage takes priority over an output error.
int Finish(int code) {
    for (const std::string& notice : TakeStoreNotices())
        std::fprintf(stderr, "vyxsm: %s\n", notice.c_str());
    if (DamagedFilesWarningsShown() > 0) {
        std::vector<std::string> files = DamagedFilesNamed();
        // Makes sure the damage is still reported, against the profile file, when the store named
        // no file.
        if (files.empty()) files.push_back(ProfileFilePath());
        for (const std::string& file : files)
            std::fprintf(stderr, "vyxsm: %s: %s\n", file.c_str(),
                         OneLine(DamagedFilesText()).c_str());
        if (code == kOk) code = kDamaged;
    }
    // The printf calls are not checked one by one. Flushing here, and checking the stream's error
    // flag, catches any failed write to stdout, such as a full disk or a closed pipe.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "vyxsm: cannot write the output: %s\n", std::strerror(errno));
        if (code == kOk) code = kOutputFailed;
    }
    return code;
}

// The store reads the registry value by value and takes a failure for a
// missing value; a registry that cannot be read at all is said once here.
int CheckRegistry() {
    // The key is opened only to probe whether the database can be read. Only these four codes
    // count as unreadable; any other error, access denied included, lets the command go on.
    HKEY key = nullptr;
    LONG error = RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE", 0, KEY_READ, &key);
    if (error == ERROR_SUCCESS) RegCloseKey(key);
    if (error != ERROR_BADDB && error != ERROR_REGISTRY_CORRUPT && error != ERROR_CANTOPEN &&
        error != ERROR_CANTREAD)
        return kOk;
    return Fail(kDamaged, "the machine's registry database cannot be read (error " +
                              std::to_string(error) +
                              "); vyxmachine show names the file and what is wrong");
}

// Runs the steps in order: registry, device status paths, profile seeding. The first failure
// returns its own code and the later steps do not run.
int Prepare(const Options& options) {
    if (int registry = CheckRegistry(); registry != kOk) return registry;
    if (!InitStatusPaths(options.device.c_str()))
        return Fail(kNoDevice, "the driver of display device " + Quoted(CurrentDeviceName()) +
                                   " does not answer");
    if (!SeedFreshProfile())
        return Fail(kStoreFailed, "cannot prepare the profile file " + ProfileFilePath());
    return kOk;
}

// Prints a damage banner above the lists, but still returns kOk; Finish later turns the damage
// into kDamaged.
int ListTags() {
    auto list = OpenList();
    if (ListIsDamaged())
        std::printf("The profile is damaged: these lists end where it could not be read.\n");
    std::printf("Normal tags (%s):\n", ProfileFilePath().c_str());
    if (list->NormalTags().empty()) std::printf("  (none)\n");
    for (const NormalTag& tag : list->NormalTags())
        std::printf("  %-24s slot %-3d %s\n", tag.name.c_str(), tag.slot, tag.settingFile.c_str());
    std::printf("Game tags:\n");
    if (list->GameTags().empty()) std::printf("  (none)\n");
    for (const GameTag& tag : list->GameTags())
        std::printf("  %-24s slot %-3d %s  %s, %s, hot key %c  %s\n", tag.name.c_str(), tag.slot,
                    tag.exe.c_str(), tag.enable ? "enabled" : "disabled",
                    tag.autoRestore ? "auto-restore" : "asks first", tag.hotKey,
                    tag.settingFile.c_str());
    return kOk;
}

int ShowTag(const Options& options, const std::string& name) {
    // Unpacks into the owned list, the found tag and the status FindTag returned.
    auto [list, tag, found] = OpenTag(options.lists, name);
    if (found != kOk) return found;
    // The settings of this one slot must be loaded before Root(i) is read below.
    if (!list->LoadTagSettings(tag.isGame, tag.slot))
        return Fail(kStoreFailed, "cannot read the settings of " + Quoted(tag.name) + " from " +
                                      ProfileDirectory() + "\\" + tag.settingFile);
    std::printf("%s (%s tag, slot %d, %s)\n", Quoted(tag.name).c_str(),
                tag.isGame ? "game" : "normal", tag.slot, tag.settingFile.c_str());
    // For each component, prints one line with its root value, then its items indented beneath it.
    for (int i = 0; i < kComponentCount; ++i) {
        const SettingNode* root = list->Root(i);
        std::printf("%s = %s\n", ComponentName(i), SettingNode::Text(root->value));
        PrintItems(root->firstChild, 1);
    }
    return kOk;
}

// An ambiguous name is passed to FindTag only to report it. A missing name is created as a normal
// tag, unless only game tags were asked for, and the current settings are then captured into it.
int SaveTag(const Options& options, const std::string& name) {
    auto list = OpenList();
    FoundTag tag;
    LookUp look = LookUpTag(*list, options.lists, name, tag);
    if (look == LookUp::Ambiguous) return FindTag(*list, options.lists, name, tag);
    if (look == LookUp::Missing) {
        if (options.lists == Lists::Game)
            return Fail(kBadTag, "no game tag " + Quoted(name) + "; add-game makes one");
        if (int bad = CheckName("tag name", name, TagNameProblem(name.c_str())); bad != kOk)
            return bad;
        // The new slot is written into tag.slot, and the setting file is read from the last entry
        // of the normal list.
        if (list->AddTag(false, name.c_str(), "", true, &tag.slot)) {
            tag.name = name;
            tag.settingFile = list->NormalTags().back().settingFile;
            std::printf("added the normal tag %s (slot %d)\n", Quoted(name).c_str(), tag.slot);
        } else if (GetLastError() == ERROR_ALREADY_EXISTS) {
            // Another program added it meanwhile: save into that one.
            list->LoadLists();
            // Searches only the normal list, since a normal tag was being added. If the name is
            // still not there, FindTag reports "no tag".
            if (int found = FindTag(*list, Lists::Normal, name, tag); found != kOk) return found;
        } else {
            return ProfileFailed("cannot add the tag " + Quoted(name));
        }
    }
    // Reached both for an existing tag of either kind and for a normal tag added above.
    return Capture(*list, tag);
}

// Loads the tag's settings into the list, then applies them to the current device. Nothing is
// printed unless both steps succeed.
int LoadTag(const Options& options, const std::string& name) {
    auto [list, tag, found] = OpenTag(options.lists, name);
    if (found != kOk) return found;
    if (!list->LoadTagSettings(tag.isGame, tag.slot))
        return Fail(kStoreFailed, "cannot read the settings of " + Quoted(tag.name) + " from " +
                                      ProfileDirectory() + "\\" + tag.settingFile);
    if (!list->ApplyToSystem(CurrentDeviceName().c_str()))
        return Fail(kStoreFailed, "not every component could apply the settings of " +
                                      Quoted(tag.name));
    std::printf("applied %s to %s\n", Quoted(tag.name).c_str(), CurrentDeviceName().c_str());
    return kOk;
}

// Both names are checked before the list is opened. The game list must not already hold the name,
// and no slot may already be bound to the executable. The settings are captured as soon as the tag
// is added.
int AddGame(const std::string& name, const std::string& exe) {
    if (int bad = CheckName("tag name", name, TagNameProblem(name.c_str())); bad != kOk) return bad;
    if (int bad = CheckName("executable", exe, ExeNameProblem(exe.c_str())); bad != kOk) return bad;
    auto list = OpenList();
    if (list->FindTagByName(true, name.c_str(), nullptr))
        return Fail(kBadTag, "a game tag " + Quoted(name) + " exists already");
    int found = 0, slot = -1;
    // Only a true return with a nonzero found counts as a clash, and slot then names the slot that
    // holds it.
    if (TagList::FindGameTagByExe(false, exe.c_str(), &found, &slot) && found)
        return Fail(kBadTag, "slot " + std::to_string(slot) + " holds a game tag for " + exe +
                                 " already");
    // The slot stays -1 until AddTag writes the new one.
    FoundTag tag{true, -1, name, ""};
    if (!list->AddTag(true, name.c_str(), exe.c_str(), true, &tag.slot)) {
        // The same name may have been added since the check above; this is reported like the
        // earlier duplicate.
        if (GetLastError() == ERROR_ALREADY_EXISTS)
            return Fail(kBadTag, "a game tag " + Quoted(name) + " exists already");
        return ProfileFailed("cannot add the game tag " + Quoted(name));
    }
    tag.settingFile = list->GameTags().back().settingFile;
    std::printf("added the game tag %s for %s (slot %d)\n", Quoted(name).c_str(), exe.c_str(),
                tag.slot);
    return Capture(*list, tag);
}

// An empty option keeps the current value read from the store, and the hot key is written back
// unchanged. enable or autoRestore must hold a value: when enable is empty, *autoRestore is read
// for the message.
int SetGameFlags(const std::string& name, std::optional<bool> enable,
                 std::optional<bool> autoRestore) {
    auto [list, tag, found] = OpenTag(Lists::Game, name);
    if (found != kOk) return found;
    int enabled = 0, restores = 0;
    // GetGameTagStatus overwrites 'A'; the value is only used when that call succeeds.
    char hotKey = 'A';
    if (!list->GetGameTagStatus(tag.slot, &enabled, &restores, &hotKey) ||
        !list->UpdateGameTagStatus(tag.slot, enable.value_or(enabled != 0),
                                   autoRestore.value_or(restores != 0), hotKey))
        return ProfileFailed("cannot change the game tag " + Quoted(tag.name));
    const char* said = enable ? (*enable ? "enabled" : "disabled")
                              : (*autoRestore ? "applies without asking:" : "asks first:");
    std::printf("%s the game tag %s\n", said, Quoted(tag.name).c_str());
    return kOk;
}

int RenameTag(const Options& options, const std::string& name, const std::string& newName) {
    auto [list, tag, found] = OpenTag(options.lists, name);
    if (found != kOk) return found;
    if (int bad = CheckName("tag name", newName, TagNameProblem(newName.c_str())); bad != kOk)
        return bad;
    size_t other = 0;
    // The collision check is skipped when the new name differs from the old one only in letter
    // case, so "game" can become "Game".
    if (lstrcmpiA(name.c_str(), newName.c_str()) != 0 &&
        list->FindTagByName(tag.isGame, newName.c_str(), &other))
        return Fail(kBadTag, "the list holds a tag " + Quoted(newName) + " already");
    if (!list->RenameTag(tag.isGame, tag.slot, newName.c_str()))
        return ProfileFailed("cannot rename " + Quoted(tag.name));
    std::printf("renamed %s to %s\n", Quoted(tag.name).c_str(), Quoted(newName).c_str());
    return kOk;
}

int RemoveTag(const Options& options, const std::string& name) {
    auto [list, tag, found] = OpenTag(options.lists, name);
    if (found != kOk) return found;
    // The tag's slot becomes free, and the message says so.
    if (!list->RemoveTag(tag.isGame, tag.slot))
        return ProfileFailed("cannot remove " + Quoted(tag.name));
    std::printf("removed %s (slot %d is free for the next tag)\n", Quoted(tag.name).c_str(),
                tag.slot);
    return kOk;
}

}  // namespace vyxsm
