// Machines with the three component modules installed, the modules loaded
// and called as the setting store calls them, and setting trees made and
// freed as the store makes and frees them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "settingnode.h"
#include "testing/test_machine.h"
#include "win32.h"

namespace components_test {

using vyx::testing::DescriptionBuilder;
using vyx::testing::TestMachine;

inline constexpr const char* kUtility = "C:\\Program Files\\Vyx\\utility";
inline constexpr const char* kDisplay1 = "\\\\.\\DISPLAY1";

// A machine of the OS with the three modules in the utility directory.
DescriptionBuilder ComponentMachine(const std::string& os = "98");

struct ComponentRow {
    const char* name;    // the component's registry key and section name
    const char* module;  // file in the utility directory
    const char* prefix;
    int32_t rootId;
};
extern const ComponentRow kComponents[4];
const ComponentRow& Row(const char* name);

// A module loaded from the utility directory for the length of a scope.
class Module {
public:
    explicit Module(const char* file);
    ~Module();
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;
    HMODULE Handle() const { return handle_; }
    FARPROC Find(const std::string& name) const;
    template <typename F>
    F Export(const ComponentRow& row, const char* name) const {
        return reinterpret_cast<F>(reinterpret_cast<void (*)()>(Find(std::string(row.prefix) + name)));
    }

private:
    HMODULE handle_;
};

// A holder as the store passes it. A tree a component hung below it is freed
// with the holder, so a holder must end before its module is unloaded.
struct Holder {
    SettingNode node;
    Holder() = default;
    explicit Holder(SettingNode* borrowed) : borrowedRoot(borrowed) { node.firstChild = borrowed; }
    ~Holder();
    SettingNode* Root() const { return node.firstChild; }
    SettingNode* borrowedRoot = nullptr;
};

// Frees a tree link by link through each node's own destructor, as the
// store does.
void FreeTree(SettingNode* node);

// A root as the store reads it from a setting file: value, identifier and
// leaf items with identifiers and values only.
struct Leaf {
    int32_t id;
    const char* value;
};
SettingNode* StoredRoot(int32_t rootId, const std::vector<Leaf>& leaves);

const SettingNode* FindNode(const SettingNode* node, int32_t id);
std::string ValueOf(const SettingNode* root, int32_t id);  // "<none>" when absent
std::vector<int32_t> Identifiers(const SettingNode* node);  // pre-order

// The component's current settings on a device: (identifier, value) of
// every leaf, in tree order.
std::vector<std::pair<int32_t, std::string>> CurrentLeaves(const ComponentRow& row,
                                                            const char* device = kDisplay1);

// Writes a value below HKEY_LOCAL_MACHINE\Software\Vyx\Components\<sub-key>.
void SetComponentValue(const std::string& subKey, const char* name, DWORD value);
void SetComponentText(const std::string& subKey, const char* name, const std::string& value);
std::string ComponentText(const std::string& subKey, const char* name);

// Calls CanRestoreSetting with outputs poisoned first; {nothing, canApply}.
std::pair<int, int> CanRestore(const Module& module, const ComponentRow& row, const char* device,
                               SettingNode* storedRoot);
void DoRestore(const Module& module, const ComponentRow& row, const char* device,
               SettingNode* storedRoot);

}  // namespace components_test
