// Where the components keep what the machine says about them, in the
// machine's registry (docs/components.md):
//
//   HKEY_LOCAL_MACHINE\Software\Vyx\Components\<component>
//     "Version"         REG_DWORD  major << 16 | minor; 1.0 when missing
//     "MissingExports"  REG_SZ     exports the module lacks, names without the
//                                  prefix, separated by commas or blanks
//     "RefuseRestore"   REG_DWORD  non-zero: stored settings are never applied
//   HKEY_LOCAL_MACHINE\Software\Vyx\Components\<component>\<device>
//     one REG_SZ value per item, named by the item's key
#pragma once

#include <cstdint>
#include <string>

#include "component_def.h"

namespace vyx::components {

struct ComponentConfig {
    uint32_t version = 0x00010000;
    bool refuseRestore = false;
    std::string missingExports;
};

ComponentConfig ReadConfig(const ComponentDef& def);

// The item layout a version shows.
unsigned LayoutOf(uint32_t version);

// Whether `exportName` (without prefix) is one of the listed missing exports.
bool ListsExport(const std::string& missingExports, const char* exportName);

// The full name of the display device a caller means: a null, empty or bare
// "DISPLAY" name means the primary display.
std::string FullDeviceName(const char* device);

// An item's stored value on a device; false when nothing was stored.
bool ReadItemValue(const ComponentDef& def, const std::string& device, const char* key,
                   std::string& value);
bool WriteItemValue(const ComponentDef& def, const std::string& device, const char* key,
                    const std::string& value);

}  // namespace vyx::components
