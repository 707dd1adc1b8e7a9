#include "taglist.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "keepaside.h"
#include "listlock.h"
#include "listsection.h"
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

// Shows the warning (deferred while a claim is held) and fails with `error`.
int Damaged(DWORD error) {
    ShowDamagedFilesWarning(File());
    SetLastError(error ? error : ERROR_INVALID_DATA);
    return 0;
}

std::string Folded(const std::string& name) {
    std::string out = name;
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c + ('a' - 'A'));
    return out;
}

std::string SettingFilePathOf(const char* name) { return ProfileDirectory() + "\\" + name; }

bool SettingFileExists(const char* name) {
    return GetFileAttributesA(SettingFilePathOf(name).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A setting file that another tag may still name (one the profile forgot, or
// that a damaged list names twice) is copied aside before the new slot's
// capture overwrites it; the copy is a notice and the damage a warning.
bool KeepSettingFileAside(const char* name) {
    ShowDamagedFilesWarning(SettingFilePathOf(name).c_str());
    return !KeepFileAside(SettingFilePathOf(name)).empty();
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

// Only a line break would break the file. Any other character is stored as
// it is (a NUL as an empty value), so a hot key that reads back empty or odd
// can always be written back.
const char* HotKeyProblem(char hotKey) {
    return hotKey == '\r' || hotKey == '\n' ? "is a line break" : nullptr;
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

// A negative count is damage: the list would read as empty and whole.
int TagList::LoadLists() {
    ClearLists();
    if (!ReadInt(kGameSection, "SettingNum", &m_gameSlotCount)) return 0;
    if (m_gameSlotCount < 0) return Damaged(ERROR_INVALID_DATA);
    if (!LoadGameList()) return 0;
    if (!ReadInt(kNormalSection, "SettingNum", &m_normalSlotCount)) return 0;
    if (m_normalSlotCount < 0) return Damaged(ERROR_INVALID_DATA);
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

int TagList::FindFreeSlot(bool isGame) {
    ListSection list(SectionOf(isGame));
    if (!list.Read(File())) return Damaged(GetLastError()) - 1;
    SlotChoice choice = ChooseSlot(list, nullptr);
    if (choice.error) return Damaged(choice.error) - 1;
    return choice.slot < choice.slotCount ? choice.slot : -1;
}

int TagList::FindTagByName(bool isGame, const char* name, size_t* position) const {
    return isGame ? FindByName(m_gameTags, name, position)
                  : FindByName(m_normalTags, name, position);
}

int TagList::AddTag(bool isGame, const char* name, const char* exe, bool withSettingFile,
                    int* outSlot) {
    if (outSlot) *outSlot = -1;
    if (TagNameProblem(name) || (isGame && ExeNameProblem(exe))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    DeferDamagedFilesWarning deferred;  // no box waits for a person while the claim is held
    // The name check, the slot choice and the slot's keys happen under one
    // claim, and the keys reach the file in one section write.
    TagListLock lock(File());
    if (!lock.Held()) return 0;
    ListSection list(SectionOf(isGame));
    if (!list.Read(File())) return Damaged(GetLastError());
    SlotChoice choice = ChooseSlot(list, name);
    if (choice.error) {
        if (choice.error == ERROR_ALREADY_EXISTS) {
            SetLastError(ERROR_ALREADY_EXISTS);
            return 0;
        }
        return Damaged(choice.error);
    }
    const int slot = choice.slot;
    char settingFile[32] = "Null";
    if (withSettingFile)
        std::snprintf(settingFile, sizeof settingFile, isGame ? "vyxsm%03d.gam" : "vyxsm%03d.nor",
                      slot);
    bool appended = slot == choice.slotCount;
    if (withSettingFile && (choice.namedByLiveTag.contains(Folded(settingFile)) ||
                            (appended && SettingFileExists(settingFile))))
        if (!KeepSettingFileAside(settingFile)) return Damaged(GetLastError());

    GameTag game{slot, 1, 1, 'A', name, isGame ? exe : "", settingFile};
    NormalTag normal{slot, name, settingFile};
    if (appended) list.Set("SettingNum", std::to_string(choice.slotCount + 1));
    SetSlotKeys(list, isGame, game, normal);
    if (!list.Write(File())) return Damaged(GetLastError());

    (isGame ? m_gameSlotCount : m_normalSlotCount) = choice.slotCount + (appended ? 1 : 0);
    if (isGame)
        m_gameTags.push_back(std::move(game));
    else
        m_normalTags.push_back(std::move(normal));
    if (outSlot) *outSlot = slot;
    return 1;
}

// The lowest slot marked exactly 1 is reused, else the slot after the last.
// A slot without its "Remove" key may be live: it is passed over (with the
// warning) and never reused. A count that the section cannot hold is damage:
// writing any slot would risk a live tag. Keys beyond the count lie outside
// the list (an interrupted merge leaves such slots); an append replaces them.
TagList::SlotChoice TagList::ChooseSlot(const ListSection& list, const char* name) const {
    auto Refusal = [](DWORD error) {
        SlotChoice refused;
        refused.error = error;
        return refused;
    };
    SlotChoice choice;
    std::optional<int> count = list.FindCount("SettingNum");
    // Each slot holds at least three keys.
    if (!count || size_t(*count) > list.LineCount()) return Refusal(ERROR_INVALID_DATA);
    choice.slotCount = *count;
    bool passedOver = false;
    for (int i = 0; i < *count; ++i) {
        std::optional<std::string> removed = list.Find(SlotKey("Remove", i));
        if (!removed) {
            passedOver = true;
            continue;
        }
        long mark = std::strtol(removed->c_str(), nullptr, 10);
        if (mark == 1 && choice.slot < 0) choice.slot = i;
        if (mark != 0) continue;
        std::optional<std::string> tag = list.Find(SlotKey("Tag", i));
        if (name && tag && lstrcmpiA(tag->c_str(), name) == 0)
            return Refusal(ERROR_ALREADY_EXISTS);
        if (std::optional<std::string> set = list.Find(SlotKey("Set", i)))
            choice.namedByLiveTag.insert(Folded(*set));
    }
    if (passedOver) ShowDamagedFilesWarning(File());
    if (choice.slot < 0) choice.slot = *count;
    return choice;
}

void TagList::SetSlotKeys(ListSection& list, bool isGame, const GameTag& game,
                          const NormalTag& normal) const {
    if (isGame) {
        const int slot = game.slot;
        list.Set(SlotKey("Auto", slot), game.autoRestore ? "1" : "0");
        list.Set(SlotKey("Enable", slot), game.enable ? "1" : "0");
        list.Set(SlotKey("Tag", slot), game.name);
        list.Set(SlotKey("Exe", slot), game.exe);
        list.Set(SlotKey("Set", slot), game.settingFile);
        list.Set(SlotKey("HotKey", slot), std::string(1, game.hotKey));
        list.Set(SlotKey("Remove", slot), "0");
        return;
    }
    list.Set(SlotKey("Tag", normal.slot), normal.name);
    list.Set(SlotKey("Set", normal.slot), normal.settingFile);
    list.Set(SlotKey("Remove", normal.slot), "0");
}

int TagList::ReadSlotName(bool isGame, int slot, char* name) const {
    return ReadText(SectionOf(isGame), SlotKey("Tag", slot), name, kSlotNameSize);
}

int TagList::RemoveTag(bool isGame, int slot) {
    char name[kSlotNameSize];
    {
        DeferDamagedFilesWarning deferred;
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
    DeferDamagedFilesWarning deferred;
    // An adder rewrites the whole section: a key written beside it would be lost.
    TagListLock lock(File());
    if (!lock.Held()) return 0;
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
    DeferDamagedFilesWarning deferred;
    TagListLock lock(File());
    if (!lock.Held()) return 0;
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
    if (count < 0) return Damaged(ERROR_INVALID_DATA);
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
