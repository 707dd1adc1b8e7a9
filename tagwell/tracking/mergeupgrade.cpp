// The upgrade step of the merge: finds the components whose module version
// differs from the one the profile records, brings every stored setting file
// to their new item layout, and records the new versions.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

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

// The setting files of every slot of both lists, game slots first, removed
// ones included. A name that is no plain file name, or a file that is not
// there, holds nothing. 0 when the profile cannot be read.
int ListSettingFiles(std::vector<std::string>& files) {
    char name[kValueSize];
    for (const char* section : {"GameSetting", "NormalSetting"}) {
        int count = 0;
        if (!ProfileReadInt(section, "SettingNum", -1, Profile(), &count)) return 0;
        for (int i = 0; i < count; ++i) {
            if (!ProfileReadString(section, SlotKey("Set", i), "Error", name, sizeof name,
                                   Profile()))
                return 0;
            if (!IsPlainFileName(name)) continue;
            std::string path = ProfileDirectory() + "\\" + name;
            if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) files.push_back(path);
        }
    }
    return 1;
}

// Whether the file holds settings of the component: one captured while the
// component's module was missing has no section for it, which is normal.
bool HoldsComponent(const std::string& file, int i) {
    return !FileLacksSection(file.c_str(), Component(i).name);
}

// The component's root as the sample file stores it, with key paths. A root
// with identifier -1 is stored without 000ID, so its absence is no damage.
SettingNode* ReadStoredRoot(int i, const char* file) {
    const char* section = Component(i).name;
    SettingNode* root = new SettingNode;
    char value[kValueSize];
    ProfileReadString(section, "000V", "Error", value, sizeof value, file);
    SettingNode::SetText(root->value, value);
    root->identifier = int(GetPrivateProfileIntA(section, "000ID", -1, file));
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

// The values of the tree in pre-order, as the module reports them.
void CollectValues(const SettingNode* node, std::vector<std::string>& values) {
    for (; node; node = node->nextSibling) {
        values.emplace_back(SettingNode::Text(node->value));
        CollectValues(node->firstChild, values);
    }
}

// The component's tree in the new layout, annotated from the first stored
// file that holds the component. A component that no stored file holds, a
// module without the export, or one that hangs nothing, leaves the component
// unchanged.
void PrepareCurrentTree(UpgradeRun& run, int i, const std::vector<std::string>& files) {
    ComponentUpgrade& component = run.components[i];
    component.changed = false;
    auto sample = std::find_if(files.begin(), files.end(),
                               [i](const std::string& file) { return HoldsComponent(file, i); });
    auto getCurTree = ComponentExport<ComponentGetCurTree>(run.modules[i].get(), i, "GetCurTree");
    if (sample == files.end() || !getCurTree) return;
    SettingNode* holder = new SettingNode;
    getCurTree(holder);
    SettingNode* current = TakeHolderTree(holder);
    if (!current) return;
    SettingNode* storedRoot = ReadStoredRoot(i, sample->c_str());
    AdoptKeyPaths(current, storedRoot);
    FreeSettingTree(storedRoot);
    component.currentTree = current;
    CollectValues(current, component.currentValues);
    component.changed = true;
}

// Migrates every stored file for each changed component it holds.
void MigrateFiles(const UpgradeRun& run, const std::vector<std::string>& files) {
    for (const std::string& file : files) {
        ComponentUpgrades held = run.components;
        for (int i = 0; i < kComponentCount; ++i)
            if (held[i].changed && !HoldsComponent(file, i)) held[i].changed = false;
        MigrateSettingFile(held, file.c_str());
    }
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
    std::vector<std::string> files;
    if (!ListSettingFiles(files) || files.empty()) return 0;
    for (int i = 0; i < kComponentCount; ++i)
        if (run.components[i].changed) PrepareCurrentTree(run, i, files);
    MigrateFiles(run, files);
    return RecordVersions(run);
}
