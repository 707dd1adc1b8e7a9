#include "component_exports.h"

#include "component_store.h"

namespace vyx::components {
namespace {

constexpr int kSlots = 4;
constexpr int kExports = int(Export::kCount);
// In the order of Export.
constexpr const char* kNames[kExports] = {"GetVersion",    "GetCurTree",        "GetDescription",
                                          "GetCurSetting", "CanRestoreSetting", "DoRestoreSetting"};

// Plain flags: the resolvers read them while the dynamic loader looks a
// symbol up, where nothing else may be called.
bool g_missing[kSlots][kExports];

}  // namespace

void NoteMissingExports(const ComponentDef& def) {
    std::string missing = ReadConfig(def).missingExports;
    for (int i = 0; i < kExports; ++i) g_missing[def.slot][i] = ListsExport(missing, kNames[i]);
}

bool IsExportMissing(const ComponentDef& def, Export which) {
    return g_missing[def.slot][int(which)];
}

}  // namespace vyx::components
