#include "taglist.h"

#include <cstdio>
#include <cstring>

#include "listlock.h"
#include "paths.h"
#include "profile.h"
#include "settingtree.h"

namespace {

constexpr const char* kGameSection = "GameSetting";
constexpr const char* kNormalSection = "NormalSetting";
constexpr const char* kReadDefault = "Error";
constexpr int kReadDefaultInt = -1;
constexpr DWORD kSlotNameSize = kMaxTagName + 1;
constexpr DWORD kListTextSize = kMaxExeName + 1;

const char* SectionOf(bool isGame) { return isGame ? kGameSection : kNormalSection; }

struct SlotKey {
    char text[32];
    SlotKey(const char* word, int slot) { std::snprintf(text, sizeof text, "%s%d", word, slot); }
    operator const char*() const { return text; }
};

const char* File() { return ProfileFilePath().c_str(); }

int ReadInt(const char* section, const char* key, int* out) {
    return ProfileReadInt(section, key, kReadDefaultInt, File(), out);
}

int ReadText(const char* section, const char* key, char* buffer, DWORD size) {
    return ProfileReadString(section, key, kReadDefault, buffer, size, File());
}

int WriteInt(const char* section, const char* key, int value) {
    return ProfileWriteInt(section, key, value, File());
}

int WriteText(const char* section, const char* key, const char* text) {
    return ProfileWriteString(section, key, text, File());
}

// What the profile file would not give back as written: line breaks end the
// value, blanks around it are dropped, one pair of enclosing quotes is
// stripped, and the reading default stands for a failed read.
const char* StoredTextProblem(const char* text, size_t maxLength) {
    size_t length = std::strlen(text);
    if (length == 0) return "is empty";
    if (length > maxLength) return "is too long";
    for (const char* p = text; *p; ++p)
        if (static_cast<unsigned char>(*p) < ' ') return "holds a line break or control character";
    if (text[0] == ' ' || text[length - 1] == ' ') return "starts or ends with a blank";
    if (length >= 2 && (text[0] == '"' || text[0] == '\'') && text[length - 1] == text[0])
        return "is enclosed in quotes";
    if (lstrcmpiA(text, kReadDefault) == 0) return "is a reserved word";
    return nullptr;
}

template <typename Tag>
int FindByName(const std::vector<Tag>& tags, const char* name, size_t* position) {
    for (size_t i = 0; i < tags.size(); ++i) {
        if (lstrcmpiA(tags[i].name.c_str(), name) == 0) {
            if (position) *position = i;
            return 1;
        }
    }
    return 0;
}

}  // namespace

const char* TagNameProblem(const char* name) {
    return name ? StoredTextProblem(name, kMaxTagName) : "is missing";
}

const char* ExeNameProblem(const char* exe) {
    return exe ? StoredTextProblem(exe, kMaxExeName) : "is missing";
}

const char* HotKeyProblem(char hotKey) {
    unsigned char c = static_cast<unsigned char>(hotKey);
    return c <= ' ' ? "is not a visible character" : nullptr;
}

TagList::TagList() {
    Open(CurrentDeviceName().c_str());
    for (SettingNode*& root : m_roots) root = new SettingNode;
    LoadLists();
}

TagList::~TagList() {
    ClearLists();
    for (SettingNode*& root : m_roots) {
        FreeSettingTree(root);
        root = nullptr;
    }
}

int TagList::ClearLists() {
    m_gameTags.clear();
    m_normalTags.clear();
    return 1;
}

int TagList::LoadLists() {
    ClearLists();
    if (!ReadInt(kGameSection, "SettingNum", &m_gameSlotCount)) return 0;
    if (!LoadGameList()) return 0;
    if (!ReadInt(kNormalSection, "SettingNum", &m_normalSlotCount)) return 0;
    return LoadNormalList();
}

int TagList::LoadGameList() {
    for (int i = 0; i < m_gameSlotCount; ++i) {
        int removed = 0;
        if (!ReadInt(kGameSection, SlotKey("Remove", i), &removed)) return 0;
        if (removed != 0) continue;
        GameTag tag;
        if (!ReadGameTag(i, tag)) return 0;
        m_gameTags.push_back(std::move(tag));
    }
    return 1;
}

int TagList::ReadGameTag(int slot, GameTag& tag) const {
    char text[kListTextSize];
    tag.slot = slot;
    if (!ReadInt(kGameSection, SlotKey("Auto", slot), &tag.autoRestore)) return 0;
    if (!ReadInt(kGameSection, SlotKey("Enable", slot), &tag.enable)) return 0;
    tag.autoRestore = tag.autoRestore != 0;
    tag.enable = tag.enable != 0;
    if (!ReadText(kGameSection, SlotKey("Tag", slot), text, sizeof text)) return 0;
    tag.name = text;
    if (!ReadText(kGameSection, SlotKey("Exe", slot), text, sizeof text)) return 0;
    tag.exe = text;
    if (!ReadText(kGameSection, SlotKey("Set", slot), text, sizeof text)) return 0;
    tag.settingFile = text;
    if (!ReadText(kGameSection, SlotKey("HotKey", slot), text, sizeof text)) return 0;
    tag.hotKey = text[0];
    return 1;
}

int TagList::LoadNormalList() {
    char text[kListTextSize];
    for (int i = 0; i < m_normalSlotCount; ++i) {
        int removed = 0;
        if (!ReadInt(kNormalSection, SlotKey("Remove", i), &removed)) return 0;
        if (removed != 0) continue;
        NormalTag tag;
        tag.slot = i;
        if (!ReadText(kNormalSection, SlotKey("Tag", i), text, sizeof text)) return 0;
        tag.name = text;
        if (!ReadText(kNormalSection, SlotKey("Set", i), text, sizeof text)) return 0;
        tag.settingFile = text;
        m_normalTags.push_back(std::move(tag));
    }
    return 1;
}

// A slot whose "Remove" key cannot be read is passed over: it may hold a live
// tag, so it is never offered for reuse.
TagList::FreeSlotScan TagList::ScanForFreeSlot(bool isGame) const {
    FreeSlotScan scan;
    const char* section = SectionOf(isGame);
    if (!ReadInt(section, "SettingNum", &scan.slotCount)) return scan;
    scan.readable = 1;
    for (int i = 0; i < scan.slotCount; ++i) {
        int removed = 0;
        if (ReadInt(section, SlotKey("Remove", i), &removed) && removed == 1) {
            scan.freeSlot = i;
            break;
        }
    }
    return scan;
}

int TagList::FindFreeSlot(bool isGame) {
    return ScanForFreeSlot(isGame).freeSlot;
}

int TagList::FindTagByName(bool isGame, const char* name, size_t* position) const {
    return isGame ? FindByName(m_gameTags, name, position)
                  : FindByName(m_normalTags, name, position);
}

int TagList::AddTag(bool isGame, const char* name, const char* exe, bool withSettingFile,
                    int* outSlot) {
    if (TagNameProblem(name) || (isGame && ExeNameProblem(exe))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Held until the slot's "Remove" key is written: that write is the claim.
    TagListLock lock(File());
    if (!lock.Held()) return 0;
    // The count comes fresh from the file: another process may have appended
    // since this object loaded its lists.
    FreeSlotScan scan = ScanForFreeSlot(isGame);
    if (!scan.readable) return 0;
    int& count = isGame ? m_gameSlotCount : m_normalSlotCount;
    count = scan.slotCount;
    int slot = scan.freeSlot >= 0 ? scan.freeSlot : count;

    char settingFile[32] = "Null";
    if (withSettingFile)
        std::snprintf(settingFile, sizeof settingFile, isGame ? "vyxsm%03d.gam" : "vyxsm%03d.nor",
                      slot);
    GameTag game;
    NormalTag normal;
    if (isGame) {
        game.slot = slot;
        game.name = name;
        game.exe = exe;
        game.settingFile = settingFile;
        m_gameTags.push_back(game);
    } else {
        normal.slot = slot;
        normal.name = name;
        normal.settingFile = settingFile;
        m_normalTags.push_back(normal);
    }
    if (outSlot) *outSlot = slot;

    if (slot == count) {
        ++count;
        if (!WriteInt(SectionOf(isGame), "SettingNum", count)) return 0;
    }
    return WriteSlotKeys(isGame, slot, game, normal);
}

int TagList::WriteSlotKeys(bool isGame, int slot, const GameTag& game,
                           const NormalTag& normal) const {
    if (isGame) {
        const char hotKey[2] = {game.hotKey, '\0'};
        return WriteInt(kGameSection, SlotKey("Auto", slot), game.autoRestore ? 1 : 0) &&
               WriteInt(kGameSection, SlotKey("Enable", slot), game.enable ? 1 : 0) &&
               WriteText(kGameSection, SlotKey("Tag", slot), game.name.c_str()) &&
               WriteText(kGameSection, SlotKey("Exe", slot), game.exe.c_str()) &&
               WriteText(kGameSection, SlotKey("Set", slot), game.settingFile.c_str()) &&
               WriteText(kGameSection, SlotKey("HotKey", slot), hotKey) &&
               WriteInt(kGameSection, SlotKey("Remove", slot), 0);
    }
    return WriteText(kNormalSection, SlotKey("Tag", slot), normal.name.c_str()) &&
           WriteText(kNormalSection, SlotKey("Set", slot), normal.settingFile.c_str()) &&
           WriteInt(kNormalSection, SlotKey("Remove", slot), 0);
}

int TagList::ReadSlotName(bool isGame, int slot, char* name) const {
    return ReadText(SectionOf(isGame), SlotKey("Tag", slot), name, kSlotNameSize);
}

int TagList::RemoveTag(bool isGame, int slot) {
    char name[kSlotNameSize];
    {
        // An adder reusing this slot must not slip between the mark and the
        // name read, or the wrong record would be dropped below.
        TagListLock lock(File());
        if (!lock.Held()) return 0;
        if (!WriteInt(SectionOf(isGame), SlotKey("Remove", slot), 1)) return 0;
        if (!ReadSlotName(isGame, slot, name)) return 0;
    }
    size_t position = 0;
    if (!FindTagByName(isGame, name, &position)) return 1;
    if (isGame)
        m_gameTags.erase(m_gameTags.begin() + std::ptrdiff_t(position));
    else
        m_normalTags.erase(m_normalTags.begin() + std::ptrdiff_t(position));
    return 1;
}

int TagList::RenameTag(bool isGame, int slot, const char* newName) {
    if (TagNameProblem(newName)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    char name[kSlotNameSize];
    if (!ReadSlotName(isGame, slot, name)) return 0;
    size_t position = 0;
    if (FindTagByName(isGame, name, &position)) {
        if (isGame)
            m_gameTags[position].name = newName;
        else
            m_normalTags[position].name = newName;
    }
    return WriteText(SectionOf(isGame), SlotKey("Tag", slot), newName);
}

int TagList::UpdateGameTagStatus(int slot, bool enable, bool autoRestore, char hotKey) {
    if (HotKeyProblem(hotKey)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    char name[kSlotNameSize];
    if (!ReadSlotName(true, slot, name)) return 0;
    size_t position = 0;
    if (FindTagByName(true, name, &position)) {
        GameTag& tag = m_gameTags[position];
        tag.enable = enable;
        tag.autoRestore = autoRestore;
        tag.hotKey = hotKey;
    }
    const char hotKeyText[2] = {hotKey, '\0'};
    return WriteInt(kGameSection, SlotKey("Enable", slot), enable ? 1 : 0) &&
           WriteInt(kGameSection, SlotKey("Auto", slot), autoRestore ? 1 : 0) &&
           WriteText(kGameSection, SlotKey("HotKey", slot), hotKeyText);
}

int TagList::GetGameTagStatus(int slot, int* enable, int* autoRestore, char* hotKey) {
    char name[kSlotNameSize];
    if (!ReadSlotName(true, slot, name)) return 0;
    size_t position = 0;
    if (FindTagByName(true, name, &position)) {
        const GameTag& tag = m_gameTags[position];
        *enable = tag.enable;
        *autoRestore = tag.autoRestore;
        *hotKey = tag.hotKey;
    }
    return 1;
}

int TagList::FindGameTagByExe(bool useDefaultList, const char* exeName, int* found,
                              int* outSlot) {
    std::string file = useDefaultList ? InstallDirectory() + "\\default\\vyxsmgr.ini"
                                      : ProfileFilePath();
    auto readInt = [&](const char* key, int* out) {
        return ProfileReadInt(kGameSection, key, kReadDefaultInt, file.c_str(), out);
    };
    auto readText = [&](const char* key, char* buffer) {
        return ProfileReadString(kGameSection, key, kReadDefault, buffer, kListTextSize,
                                 file.c_str());
    };
    int count = 0;
    if (!readInt("SettingNum", &count)) return 0;
    char text[kListTextSize];
    for (int i = 0; i < count; ++i) {
        int removed = 0;
        if (!readInt(SlotKey("Remove", i), &removed)) return 0;
        if (removed == 1) continue;
        if (!readText(SlotKey("Exe", i), text)) return 0;
        if (lstrcmpiA(text, exeName) != 0) continue;
        *found = 1;
        if (!readText(SlotKey("Set", i), text)) return 0;
        if (outSlot) *outSlot = i;
        return 1;
    }
    *found = 0;
    return 1;
}
