// The upgrade step of the merge: finds the components whose module version
// differs from the one the profile records, brings every stored setting file
// to their new item layout, and records the new versions.
#include <cstdio>
#include <string>

#include "handles.h"
#include "merge.h"
#include "paths.h"
#include "profile.h"
#include "settingtree.h"

namespace {

constexpr const char* kHeadSection = "Head";
constexpr DWORD kValueSize = 64;

const char* Profile() { return ProfileFilePath().c_str(); }

// The modules and trees of one upgrade run. Whatever is still held when the
// run ends early is released here: trees first, while their modules are loaded.
class UpgradeRun {
public:
    UpgradeRun() = default;
    UpgradeRun(const UpgradeRun&) = delete;
    UpgradeRun& operator=(const UpgradeRun&) = delete;
    ~UpgradeRun() {
        for (ComponentUpgrade& component : components) FreeSettingTree(component.currentTree);
    }

    ComponentUpgrades components;
    std::array<UniqueModule, kComponentCount> modules;
    std::array<std::string, kComponentCount> versions;
};

// Loads the component's module and compares its version with the recorded one.
void ProbeComponent(UpgradeRun& run, int i, const char* installDir) {
    std::string path = std::string(installDir) + "\\utility\\" + Component(i).module;
    run.modules[i].reset(LoadLibraryA(path.c_str()));
    if (!run.modules[i]) return;
    auto getVersion = ComponentExport<ComponentGetVersion>(run.modules[i].get(), i, "GetVersion");
    uint32_t number = 0;
    if (!getVersion || !getVersion(&number)) return;
    char version[32];
    std::snprintf(version, sizeof version, "%u.%u", unsigned(number >> 16),
                  unsigned(number & 0xffff));
    run.versions[i] = version;
    char recorded[kValueSize];
    if (!ProfileReadString(kHeadSection, Component(i).versionKey, "Error", recorded,
                           sizeof recorded, Profile()))
        std::snprintf(recorded, sizeof recorded, "1.0");
    run.components[i].changed = run.versions[i] != recorded;
}

// The setting file whose layout stands for all stored files: the first game
// slot's, else the first normal slot's. A slot whose file is not there is
// passed over: its empty layout would hand every file the module's values.
int SampleFilePath(std::string& path) {
    char name[kValueSize];
    int count = 0;
    for (const char* section : {"GameSetting", "NormalSetting"}) {
        if (!ProfileReadInt(section, "SettingNum", -1, Profile(), &count)) return 0;
        for (int i = 0; i < count; ++i) {
            if (!ProfileReadString(section, SlotKey("Set", i), "Error", name, sizeof name,
                                   Profile()))
                return 0;
            if (!IsPlainFileName(name)) continue;
            path = ProfileDirectory() + "\\" + name;
            if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) return 1;
        }
    }
    return 0;
}

// The component's root as the sample file stores it, with key paths.
SettingNode* ReadStoredRoot(int i, const char* file) {
    const char* section = Component(i).name;
    SettingNode* root = new SettingNode;
    char value[kValueSize];
    ProfileReadString(section, "000V", "Error", value, sizeof value, file);
    SettingNode::SetText(root->value, value);
    ProfileReadInt(section, "000ID", -1, file, &root->identifier);
    SettingNode::SetText(root->keyPath, "000");
    root->firstChild = new SettingNode;
    ReadSettingTree(root->firstChild, 1, 1, "0", section, file);
    return root;
}

// The first node of the tree (node, its first child's tree, its next
// sibling's tree) with the identifier; null when there is none.
const SettingNode* FindByIdentifier(const SettingNode* node, int32_t identifier) {
    for (; node; node = node->nextSibling) {
        if (node->identifier == identifier) return node;
        if (const SettingNode* found = FindByIdentifier(node->firstChild, identifier)) return found;
    }
    return nullptr;
}

// Gives every valued node of the current tree the key path of the stored
// node with its identifier.
void AdoptKeyPaths(SettingNode* node, const SettingNode* storedRoot) {
    for (; node; node = node->nextSibling) {
        if (*SettingNode::Text(node->value)) {
            if (const SettingNode* stored = FindByIdentifier(storedRoot, node->identifier))
                SettingNode::SetText(node->keyPath, stored->keyPath);
        }
        AdoptKeyPaths(node->firstChild, storedRoot);
    }
}

// The component's tree in the new layout, annotated from the sample file. A
// module without the export, or one that hangs nothing, leaves the component
// unchanged.
void PrepareCurrentTree(UpgradeRun& run, int i, const char* sampleFile) {
    SettingNode* storedRoot = ReadStoredRoot(i, sampleFile);
    auto getCurTree = ComponentExport<ComponentGetCurTree>(run.modules[i].get(), i, "GetCurTree");
    SettingNode* current = nullptr;
    if (getCurTree) {
        SettingNode* holder = new SettingNode;
        getCurTree(holder);
        current = TakeHolderTree(holder);
    }
    if (current) AdoptKeyPaths(current, storedRoot);
    FreeSettingTree(storedRoot);
    run.components[i].currentTree = current;
    run.components[i].changed = current != nullptr;
}

int PrepareCurrentTrees(UpgradeRun& run) {
    std::string sample;
    if (!SampleFilePath(sample)) return 0;
    for (int i = 0; i < kComponentCount; ++i)
        if (run.components[i].changed) PrepareCurrentTree(run, i, sample.c_str());
    return 1;
}

// Migrates the setting file of every slot of one list, removed ones
// included. A name that is no plain file name, or a file that is not there,
// holds nothing to migrate.
int MigrateList(const UpgradeRun& run, const char* section) {
    int count = 0;
    ProfileReadInt(section, "SettingNum", -1, Profile(), &count);
    char name[kValueSize];
    for (int i = 0; i < count; ++i) {
        if (!ProfileReadString(section, SlotKey("Set", i), "Error", name, sizeof name, Profile()))
            return 0;
        if (!IsPlainFileName(name)) continue;
        std::string file = ProfileDirectory() + "\\" + name;
        if (GetFileAttributesA(file.c_str()) == INVALID_FILE_ATTRIBUTES) continue;
        MigrateSettingFile(run.components, file.c_str());
    }
    return 1;
}

// Records the new versions; each tree is freed before its module goes.
int RecordVersions(UpgradeRun& run) {
    for (int i = 0; i < kComponentCount; ++i) {
        ComponentUpgrade& component = run.components[i];
        if (component.changed) {
            FreeSettingTree(component.currentTree);
            component.currentTree = nullptr;
            if (!ProfileWriteString(kHeadSection, Component(i).versionKey,
                                    run.versions[i].c_str(), Profile()))
                return 0;
        }
        run.modules[i].reset();
    }
    return 1;
}

}  // namespace

int UpgradeSettingFiles(const char* installDir) {
    UpgradeRun run;
    for (int i = 0; i < kComponentCount; ++i) ProbeComponent(run, i, installDir);
    if (!PrepareCurrentTrees(run)) return 0;
    if (!MigrateList(run, "GameSetting") || !MigrateList(run, "NormalSetting")) return 0;
    return RecordVersions(run);
}
