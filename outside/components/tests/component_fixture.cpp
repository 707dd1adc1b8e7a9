/*
 * Supplies the component tests with a four-row component table and a machine with the three
 * modules installed. It also holds helpers that load a module and call its prefixed exports with
 * holders as the store does, build, search and free setting trees, and read or write values under
 * a component's registry key.
 */
#include "component_fixture.h"

#include <cstring>

namespace components_test {

// Gamma and Video share vyxupage.dll and differ only by prefix. Display and 3D share the SM prefix
// but sit in separate modules.
const ComponentRow kComponents[4] = {
    {"Display", "vyxudisp.dll", "SM", 100},
    {"3D", "vyxut3d.dll", "SM", 200},
    {"Gamma", "vyxupage.dll", "Gamma", 300},
    {"Video", "vyxupage.dll", "Video", 400},
};

// An unknown name fails the test but still returns the first row, so callers keep a valid
// reference and go on.
const ComponentRow& Row(const char* name) {
    for (const ComponentRow& row : kComponents)
        if (std::strcmp(row.name, name) == 0) return row;
    ADD_FAILURE() << "no component " << name;
    return kComponents[0];
}

// Three files serve four components, because the page module carries both Gamma and Video.
DescriptionBuilder ComponentMachine(const std::string& os) {
    DescriptionBuilder b;
    b.Os(os);
    for (const char* file : {"vyxudisp.dll", "vyxut3d.dll", "vyxupage.dll"})
        b.Install(std::string(kUtility) + "\\" + file, file);
    return b;
}

Module::Module(const char* file)
    : handle_(LoadLibraryA((std::string(kUtility) + "\\" + file).c_str())) {
    EXPECT_NE(handle_, nullptr) << file << " error " << GetLastError();
}

Module::~Module() {
    if (handle_) FreeLibrary(handle_);
}

FARPROC Module::Find(const std::string& name) const {
    FARPROC proc = GetProcAddress(handle_, name.c_str());
    EXPECT_NE(proc, nullptr) << name;
    return proc;
}

// Frees whatever a component hung below the holder, except a borrowed stored root, which stays
// with the caller for FreeTree. The link is then cleared.
Holder::~Holder() {
    if (node.firstChild != borrowedRoot) FreeTree(node.firstChild);
    node.firstChild = nullptr;
}

// Walks siblings in a loop and children by recursion. Each node's links are cleared before delete,
// with the sibling saved first, so delete gets a lone node. A null tree does nothing.
void FreeTree(SettingNode* node) {
    while (node) {
        SettingNode* next = node->nextSibling;
        FreeTree(node->firstChild);
        node->nextSibling = node->firstChild = nullptr;
        delete node;
        node = next;
    }
}

// The pointer-to-pointer link appends each leaf as the next sibling, in the given order. With no
// leaves the root has no child. Leaves get no keyPath or name, unlike the root's "000".
SettingNode* StoredRoot(int32_t rootId, const std::vector<Leaf>& leaves) {
    auto* root = new SettingNode;
    root->identifier = rootId;
    SettingNode::SetText(root->keyPath, "000");
    SettingNode::SetText(root->value, "1.0");
    SettingNode** link = &root->firstChild;
    for (const Leaf& leaf : leaves) {
        auto* node = new SettingNode;
        node->identifier = leaf.id;
        SettingNode::SetText(node->value, leaf.value);
        *link = node;
        link = &node->nextSibling;
    }
    return root;
}

// Searches depth-first in pre-order over the node, its children and its siblings; the first match
// wins.
const SettingNode* FindNode(const SettingNode* node, int32_t id) {
    for (; node; node = node->nextSibling) {
        if (node->identifier == id) return node;
        if (const SettingNode* below = FindNode(node->firstChild, id)) return below;
    }
    return nullptr;
}

std::string ValueOf(const SettingNode* root, int32_t id) {
    const SettingNode* node = FindNode(root, id);
    return node ? SettingNode::Text(node->value) : "<none>";
}

std::vector<int32_t> Identifiers(const SettingNode* node) {
    std::vector<int32_t> ids;
    for (; node; node = node->nextSibling) {
        ids.push_back(node->identifier);
        for (int32_t id : Identifiers(node->firstChild)) ids.push_back(id);
    }
    return ids;
}

namespace {

// Any node without a child counts as a leaf. CurrentLeaves starts at the root's first child, so
// the root itself is never listed.
void CollectLeaves(const SettingNode* node, std::vector<std::pair<int32_t, std::string>>& out) {
    for (; node; node = node->nextSibling) {
        if (!node->firstChild) out.emplace_back(node->identifier, SettingNode::Text(node->value));
        CollectLeaves(node->firstChild, out);
    }
}

// Creates or opens the key with full access. On failure the test records it and a null key goes
// back to the caller.
HKEY CreateComponentKey(const std::string& subKey) {
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, ("Software\\Vyx\\Components\\" + subKey).c_str(),
                              0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    return key;
}

}  // namespace

// The module is declared before the holder, so the holder is destroyed first and frees the
// component's tree while the module is still loaded. An absent root yields an empty list.
std::vector<std::pair<int32_t, std::string>> CurrentLeaves(const ComponentRow& row,
                                                            const char* device) {
    Module module(row.module);
    Holder holder;
    module.Export<ComponentGetCurSetting>(row, "GetCurSetting")(device, &holder.node);
    std::vector<std::pair<int32_t, std::string>> leaves;
    if (holder.Root()) CollectLeaves(holder.Root()->firstChild, leaves);
    return leaves;
}

void SetComponentValue(const std::string& subKey, const char* name, DWORD value) {
    HKEY key = CreateComponentKey(subKey);
    EXPECT_EQ(RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                             sizeof value),
              ERROR_SUCCESS);
    RegCloseKey(key);
}

// The size counts the terminating zero, so the REG_SZ data is stored terminated.
void SetComponentText(const std::string& subKey, const char* name, const std::string& value) {
    HKEY key = CreateComponentKey(subKey);
    EXPECT_EQ(RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                             DWORD(value.size() + 1)),
              ERROR_SUCCESS);
    RegCloseKey(key);
}

std::string ComponentText(const std::string& subKey, const char* name) {
    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, ("Software\\Vyx\\Components\\" + subKey).c_str(), 0,
                      KEY_READ, &key) != ERROR_SUCCESS)
        return "<no key>";
    char text[256] = {};
    DWORD size = sizeof text - 1;
    LONG status = RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size);
    RegCloseKey(key);
    return status == ERROR_SUCCESS ? text : "<none>";
}

// The stored root is only borrowed, so the caller still frees it. Putting 0x5a5a5a5a in both
// outputs makes any output the export leaves unwritten show up as a mismatch.
std::pair<int, int> CanRestore(const Module& module, const ComponentRow& row, const char* device,
                               SettingNode* storedRoot) {
    Holder holder(storedRoot);
    int nothing = 0x5a5a5a5a, canApply = 0x5a5a5a5a;
    module.Export<ComponentCanRestoreSetting>(row, "CanRestoreSetting")(device, &holder.node,
                                                                        &nothing, &canApply);
    return {nothing, canApply};
}

void DoRestore(const Module& module, const ComponentRow& row, const char* device,
               SettingNode* storedRoot) {
    Holder holder(storedRoot);
    module.Export<ComponentDoRestoreSetting>(row, "DoRestoreSetting")(device, &holder.node);
}

}  // namespace components_test
