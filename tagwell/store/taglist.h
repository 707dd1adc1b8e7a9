// The two tag lists of the profile file (normal tags and game tags) as one
// object per user, with the component setting roots that a tag's setting file
// is loaded into. Nothing is shared between objects: the profile file is the
// only common state, and every operation on a slot reads the slot's name from
// the file first, so an object whose lists are out of date still writes the
// right slot.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "components.h"
#include "devicecontext.h"
#include "settingnode.h"

class ListSection;

// The longest tag name the lists hold, and the longest executable or setting
// file name they read back.
constexpr size_t kMaxTagName = 63;
constexpr size_t kMaxExeName = 255;

struct GameTag {
    int slot = 0;
    int autoRestore = 1;
    int enable = 1;
    char hotKey = 'A';
    std::string name;
    std::string exe;
    std::string settingFile;
};

struct NormalTag {
    int slot = 0;
    std::string name;
    std::string settingFile;
};

// Why a tag name, executable name or hot key cannot be stored as given (the
// profile file would change it or the lists could not find it again); null
// when it can.
const char* TagNameProblem(const char* name);
const char* ExeNameProblem(const char* exe);
const char* HotKeyProblem(char hotKey);

class TagList : public DisplayDeviceContext {
public:
    TagList();
    ~TagList() override;
    TagList(const TagList&) = delete;
    TagList& operator=(const TagList&) = delete;

    int LoadLists();
    int ClearLists();
    // A name or executable that cannot be stored is refused before anything
    // is written (0, last error ERROR_INVALID_PARAMETER), and so is a name
    // that a live tag of the list holds (ERROR_ALREADY_EXISTS). A list whose
    // slots cannot be trusted is damage: the warning, ERROR_INVALID_DATA.
    // On any failure *outSlot is -1 and no record is appended.
    int AddTag(bool isGame, const char* name, const char* exe, bool withSettingFile, int* outSlot);
    int RemoveTag(bool isGame, int slot);
    int RenameTag(bool isGame, int slot, const char* newName);
    int UpdateGameTagStatus(int slot, bool enable, bool autoRestore, char hotKey);
    int GetGameTagStatus(int slot, int* enable, int* autoRestore, char* hotKey);
    // *position: index into GameTags() or NormalTags().
    int FindTagByName(bool isGame, const char* name, size_t* position) const;
    int FindFreeSlot(bool isGame);
    static int FindGameTagByExe(bool useDefaultList, const char* exeName, int* found, int* outSlot);

    // Component settings (snapshots.cpp).
    int SaveComponentTrees(bool isGame, int slot, SettingNode* root, int component);
    int LoadTagSettings(bool isGame, int slot);
    // Replaces the roots of the components that the slot's file holds (what
    // one capture into it took) and leaves the others as they are.
    int LoadCapturedComponents(bool isGame, int slot);
    int LoadSettingsFromFile(const char* path);
    int ApplyToSystem(const char* device);
    // A capture into a reserved slot (-1, -2) replaces its whole file, so
    // that the file holds this capture alone; a tag's file keeps the
    // sections of components that do not take part.
    int CaptureCurrentSettings(const char* device, bool isGame, int slot);
    int ReplaceComponentRoot(int component, const SettingNode* captured);
    // Hands each component's current tree (null when the component does not
    // answer) to visit while its module is loaded; nothing is written. 1 when
    // every component answered.
    int VisitCurrentSettings(const char* device,
                             const std::function<void(int component, const SettingNode* tree)>& visit) const;

    const std::vector<GameTag>& GameTags() const { return m_gameTags; }
    const std::vector<NormalTag>& NormalTags() const { return m_normalTags; }
    SettingNode* Root(int component) const { return m_roots[component]; }
    int GameSlotCount() const { return m_gameSlotCount; }
    int NormalSlotCount() const { return m_normalSlotCount; }

private:
    int LoadGameList();
    int LoadNormalList();
    int ReadGameTag(int slot, GameTag& tag) const;
    struct SlotChoice {
        DWORD error = 0;  // ERROR_ALREADY_EXISTS for a live tag of that name, else damage
        int slot = -1;
        int slotCount = 0;
        std::unordered_set<std::string> namedByLiveTag;  // setting files, folded
    };
    SlotChoice ChooseSlot(const ListSection& list, const char* name) const;
    void SetSlotKeys(ListSection& list, bool isGame, const GameTag& game,
                     const NormalTag& normal) const;
    int ReadSlotName(bool isGame, int slot, char* name) const;
    int SettingFilePath(bool isGame, int slot, std::string& path) const;
    std::string ModulePath(int component) const;
    HMODULE LoadComponentModule(int component) const;
    void ResetRoot(int component);
    int ReadRootFromFile(int component, const char* file, bool withIdentity);
    void DescribeRoot(int component);

    std::array<SettingNode*, kComponentCount> m_roots{};
    std::vector<GameTag> m_gameTags;
    std::vector<NormalTag> m_normalTags;
    int m_gameSlotCount = 0;
    int m_normalSlotCount = 0;
};
