// The six exports of a component, named by its prefix ("GammaGetVersion").
// A machine can take exports away from a module (docs/components.md): the
// module's start-up notes which, and each export is resolved when it is
// looked up by name, to nothing when it was taken away, so GetProcAddress
// does not find it.
#pragma once

#include <cstdint>

#include "component.h"
#include "win32.h"

namespace vyx::components {

enum class Export { kGetVersion, kGetCurTree, kGetDescription, kGetCurSetting,
                    kCanRestoreSetting, kDoRestoreSetting, kCount };

// Reads, for the process attach of a module, which exports of this component
// the machine took away.
void NoteMissingExports(const ComponentDef& def);
bool IsExportMissing(const ComponentDef& def, Export which);

template <const ComponentDef& Def>
struct Exports {
    static int WINAPI GetVersion(uint32_t* version) { return components::GetVersion(Def, version); }
    static int WINAPI GetCurTree(SettingNode* holder) { return components::GetCurTree(Def, holder); }
    static int WINAPI GetDescription(const char* device, SettingNode* stored, SettingNode* holder) {
        return components::GetDescription(Def, device, stored, holder);
    }
    static int WINAPI GetCurSetting(const char* device, SettingNode* holder) {
        return components::GetCurSetting(Def, device, holder);
    }
    static int WINAPI CanRestoreSetting(const char* device, SettingNode* holder, int* nothing,
                                        int* canApply) {
        return components::CanRestoreSetting(Def, device, holder, nothing, canApply);
    }
    static int WINAPI DoRestoreSetting(const char* device, SettingNode* holder) {
        return components::DoRestoreSetting(Def, device, holder);
    }
};

}  // namespace vyx::components

// One export, Prefix + Name, with its resolver.
#define VYX_COMPONENT_EXPORT(Prefix, Name, def)                                             \
    extern "C" decltype(&vyx::components::Exports<def>::Name) Resolve##Prefix##Name() {    \
        return vyx::components::IsExportMissing(def, vyx::components::Export::k##Name)      \
                   ? nullptr                                                                \
                   : &vyx::components::Exports<def>::Name;                                 \
    }                                                                                       \
    DLLEXPORT decltype(vyx::components::Exports<def>::Name) Prefix##Name                   \
        __attribute__((ifunc("Resolve" #Prefix #Name)));

// The six exports of one component.
#define VYX_COMPONENT_EXPORTS(Prefix, def)                 \
    VYX_COMPONENT_EXPORT(Prefix, GetVersion, def)          \
    VYX_COMPONENT_EXPORT(Prefix, GetCurTree, def)          \
    VYX_COMPONENT_EXPORT(Prefix, GetDescription, def)      \
    VYX_COMPONENT_EXPORT(Prefix, GetCurSetting, def)       \
    VYX_COMPONENT_EXPORT(Prefix, CanRestoreSetting, def)   \
    VYX_COMPONENT_EXPORT(Prefix, DoRestoreSetting, def)
