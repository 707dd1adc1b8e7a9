// The component side of the store: setting files of tags and scratch slots,
// and the protocol with the component modules that capture, describe and
// restore each component's settings.
#include <cstdio>
#include <cstring>

#include "components.h"
#include "handles.h"
#include "paths.h"
#include "profile.h"
#include "settingtree.h"
#include "taglist.h"

namespace {

constexpr DWORD kValueSize = 64;

// A setting file written under a scratch name beside it and put in place
// only when whole, so that a tag's file is always whole or absent and a save
// that dies midway leaves the previous file. The scratch starts as a copy of
// the file when the other sections are to be kept, else empty. CopyFileA
// replaces its target in one step here, so readers see the old file or the
// new one. A scratch left by a killed process is never read.
class SettingFileWrite {
public:
    SettingFileWrite(const std::string& path, bool keepOthers)
        : m_path(path), m_keepOthers(keepOthers) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, ".~%lx", static_cast<unsigned long>(GetCurrentProcessId()));
        m_scratch = path + suffix;
        DeleteFileA(m_scratch.c_str());
        if (keepOthers && GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES &&
            !CopyFileA(path.c_str(), m_scratch.c_str(), FALSE)) {
            ShowDamagedFilesWarning(path.c_str());
            m_failed = true;
        }
    }
    ~SettingFileWrite() { DeleteFileA(m_scratch.c_str()); }
    SettingFileWrite(const SettingFileWrite&) = delete;
    SettingFileWrite& operator=(const SettingFileWrite&) = delete;

    // Replaces one component's section; a root without items leaves it.
    int Write(const SettingNode* root, int component) {
        if (m_failed) return 0;
        if (!root->firstChild) return 1;
        m_changed = true;
        return WriteComponentSection(root, Component(component).name, m_scratch.c_str());
    }
    // Puts the written file in place; a file without sections is removed.
    int Commit() {
        if (m_failed) return 0;
        if (m_keepOthers && !m_changed) return 1;
        if (GetFileAttributesA(m_scratch.c_str()) == INVALID_FILE_ATTRIBUTES) {
            DeleteFileA(m_path.c_str());
            return 1;
        }
        if (CopyFileA(m_scratch.c_str(), m_path.c_str(), FALSE)) return 1;
        ShowDamagedFilesWarning(m_path.c_str());
        return 0;
    }

private:
    std::string m_path;
    std::string m_scratch;
    bool m_keepOthers;
    bool m_changed = false;
    bool m_failed = false;
};

}  // namespace

int TagList::SettingFilePath(bool isGame, int slot, std::string& path) const {
    char name[kValueSize];
    if (slot == -1) {
        std::strcpy(name, "vyxsmcur.gam");
    } else if (slot == -2) {
        std::strcpy(name, "vyxsmcu2.gam");
    } else {
        char key[32];
        std::snprintf(key, sizeof key, "Set%d", slot);
        if (!ProfileReadString(isGame ? "GameSetting" : "NormalSetting", key, "Error", name,
                               kValueSize, ProfileFilePath().c_str()))
            return 0;
        if (!IsPlainFileName(name)) {
            SetLastError(ERROR_INVALID_NAME);
            return 0;
        }
    }
    path = ProfileDirectory() + "\\" + name;
    return 1;
}

// The module's full path; empty when the utility directory is unknown or not
// a full path, so that no module is ever looked for along the search path.
std::string TagList::ModulePath(int component) const {
    std::string directory;
    std::string subKey = DriverKeyCopy() + "\\UTILITY";
    if (!ReadValueString("utilitydir", directory, subKey.c_str())) return {};
    bool full = directory.size() >= 3 && directory[1] == ':' && directory[2] == '\\';
    if (!full) return {};
    return directory + "\\utility\\" + Component(component).module;
}

HMODULE TagList::LoadComponentModule(int component) const {
    std::string path = ModulePath(component);
    if (path.empty()) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    return LoadLibraryA(path.c_str());
}

void TagList::ResetRoot(int component) {
    if (!m_roots[component]->firstChild) return;
    FreeSettingTree(m_roots[component]);
    m_roots[component] = new SettingNode;
}

int TagList::SaveComponentTrees(bool isGame, int slot, SettingNode* root, int component) {
    std::string path;
    if (!SettingFilePath(isGame, slot, path)) return 0;
    SettingFileWrite write(path, root != nullptr);
    if (root) {
        if (!write.Write(root, component)) return 0;
    } else {
        for (int i = 0; i < kComponentCount; ++i)
            if (!write.Write(m_roots[i], i)) return 0;
    }
    return write.Commit();
}

// Replaces root i by the root stored in the component's section of file.
int TagList::ReadRootFromFile(int component, const char* file, bool withIdentity) {
    if (FileLacksSection(file, Component(component).name)) {
        FreeSettingTree(m_roots[component]);
        m_roots[component] = new SettingNode;
        return 1;
    }
    ResetRoot(component);
    SettingNode* root = m_roots[component];
    const char* section = Component(component).name;
    char value[kValueSize];
    if (withIdentity) root->firstChild = new SettingNode;
    if (!ProfileReadString(section, "000V", "Error", value, kValueSize, file)) return 0;
    SettingNode::SetText(root->value, value);
    if (withIdentity) {
        // A root with identifier -1 is saved without 000ID: its absence is no
        // damage, and a sound file must not raise the warning.
        int identifier = int(GetPrivateProfileIntA(section, "000ID", -1, file));
        if (identifier != -1) root->identifier = identifier;
        SettingNode::SetText(root->keyPath, "000");
    } else {
        root->firstChild = new SettingNode;
    }
    ReadSettingTree(root->firstChild, 1, 1, "0", section, file);
    return 1;
}

// Lets the component replace its root by a description of it. A module whose
// nodes became the root stays loaded for the life of the process.
void TagList::DescribeRoot(int component) {
    HMODULE module = LoadComponentModule(component);
    if (!module) return;
    auto describe = ComponentExport<ComponentGetDescription>(module, component, "GetDescription");
    SettingNode* holder = new SettingNode;
    int replaced = describe && describe(CurrentDeviceName().c_str(), m_roots[component], holder);
    SettingNode* description = TakeHolderTree(holder);
    if (replaced && description) {
        FreeSettingTree(m_roots[component]);
        m_roots[component] = description;
        return;
    }
    FreeSettingTree(description);
    FreeLibrary(module);
}

int TagList::LoadTagSettings(bool isGame, int slot) {
    std::string path;
    if (!SettingFilePath(isGame, slot, path)) return 0;
    for (int i = 0; i < kComponentCount; ++i) {
        if (!ReadRootFromFile(i, path.c_str(), true)) return 0;
        if (m_roots[i]->firstChild) DescribeRoot(i);
    }
    return 1;
}

int TagList::LoadCapturedComponents(bool isGame, int slot) {
    std::string path;
    if (!SettingFilePath(isGame, slot, path)) return 0;
    if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) return 1;
    for (int i = 0; i < kComponentCount; ++i) {
        if (FileLacksSection(path.c_str(), Component(i).name)) continue;
        if (!ReadRootFromFile(i, path.c_str(), true)) return 0;
        if (m_roots[i]->firstChild) DescribeRoot(i);
    }
    return 1;
}

int TagList::LoadSettingsFromFile(const char* path) {
    for (int i = 0; i < kComponentCount; ++i)
        if (!ReadRootFromFile(i, path, false)) return 0;
    return 1;
}

int TagList::ApplyToSystem(const char* device) {
    bool allTookPart = true;
    int nothingToRestore = 0, canApply = 0;
    for (int i = 0; i < kComponentCount; ++i) {
        if (!m_roots[i]->firstChild) continue;  // nothing stored: left as it is
        UniqueModule module(LoadComponentModule(i));
        auto canRestore =
            module ? ComponentExport<ComponentCanRestoreSetting>(module.get(), i, "CanRestoreSetting")
                   : nullptr;
        if (!canRestore) {
            allTookPart = false;
            continue;
        }
        SettingNode holder;
        holder.firstChild = m_roots[i];
        canRestore(device, &holder, &nothingToRestore, &canApply);
        if (nothingToRestore == 0 && canApply != 0) {
            auto restore =
                ComponentExport<ComponentDoRestoreSetting>(module.get(), i, "DoRestoreSetting");
            if (restore)
                restore(device, &holder);
            else
                allTookPart = false;
        }
        holder.firstChild = nullptr;
    }
    return allTookPart ? 1 : 0;
}

// A component that hangs nothing at the holder, or a root without items,
// counts as not taking part: its section of the file and its root in memory
// stay as they were.
int TagList::CaptureCurrentSettings(const char* device, bool isGame, int slot) {
    std::string path;
    if (!SettingFilePath(isGame, slot, path)) return 0;
    SettingFileWrite write(path, slot >= 0);
    bool allTookPart = true;
    for (int i = 0; i < kComponentCount; ++i) {
        UniqueModule module(LoadComponentModule(i));
        auto current = module ? ComponentExport<ComponentGetCurSetting>(module.get(), i,
                                                                        "GetCurSetting")
                              : nullptr;
        if (!current) {
            allTookPart = false;
            continue;
        }
        SettingNode* holder = new SettingNode;
        current(device, holder);
        SettingNode* captured = TakeHolderTree(holder);
        bool tookPart = captured && captured->firstChild && write.Write(captured, i);
        if (tookPart && slot >= 0) tookPart = ReplaceComponentRoot(i, captured);
        FreeSettingTree(captured);
        if (!tookPart) allTookPart = false;
    }
    if (!write.Commit()) return 0;
    return allTookPart ? 1 : 0;
}

int TagList::VisitCurrentSettings(
    const char* device, const std::function<void(int, const SettingNode*)>& visit) const {
    bool allAnswered = true;
    for (int i = 0; i < kComponentCount; ++i) {
        UniqueModule module(LoadComponentModule(i));
        auto current = module ? ComponentExport<ComponentGetCurSetting>(module.get(), i,
                                                                        "GetCurSetting")
                              : nullptr;
        SettingNode* tree = nullptr;
        if (current) {
            SettingNode* holder = new SettingNode;
            current(device, holder);
            tree = TakeHolderTree(holder);
        }
        if (!tree) allAnswered = false;
        visit(i, tree);
        FreeSettingTree(tree);
    }
    return allAnswered ? 1 : 0;
}

int TagList::ReplaceComponentRoot(int component, const SettingNode* captured) {
    ResetRoot(component);
    SettingNode* root = m_roots[component];
    SettingNode::SetText(root->itemName, captured->itemName);
    root->firstChild = new SettingNode;
    return CopySettingTree(root->firstChild, captured->firstChild);
}
