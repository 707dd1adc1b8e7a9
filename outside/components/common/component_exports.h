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
void NoteMissingExports(const ComponentSpec& spec);
bool IsExportMissing(const ComponentSpec& spec, Export which);

template <const ComponentSpec& Spec>
struct Exports {
    static int WINAPI GetVersion(uint32_t* version) { return components::GetVersion(Spec, version); }
    static int WINAPI GetCurTree(SettingNode* holder) { return components::GetCurTree(Spec, holder); }
    static int WINAPI GetDescription(const char* device, SettingNode* stored, SettingNode* holder) {
        return components::GetDescription(Spec, device, stored, holder);
    }
    static int WINAPI GetCurSetting(const char* device, SettingNode* holder) {
        return components::GetCurSetting(Spec, device, holder);
    }
    static int WINAPI CanRestoreSetting(const char* device, SettingNode* holder, int* nothing,
                                        int* canApply) {
        return components::CanRestoreSetting(Spec, device, holder, nothing, canApply);
    }
    static int WINAPI DoRestoreSetting(const char* device, SettingNode* holder) {
        return components::DoRestoreSetting(Spec, device, holder);
    }
};

}  // namespace vyx::components

// One export, Prefix + Name, with its resolver.
#define VYX_COMPONENT_EXPORT(Prefix, Name, spec)                                             \
    extern "C" decltype(&vyx::components::Exports<spec>::Name) Resolve##Prefix##Name() {    \
        return vyx::components::IsExportMissing(spec, vyx::components::Export::k##Name)      \
                   ? nullptr                                                                \
                   : &vyx::components::Exports<spec>::Name;                                 \
    }                                                                                       \
    DLLEXPORT decltype(vyx::components::Exports<spec>::Name) Prefix##Name                   \
        __attribute__((ifunc("Resolve" #Prefix #Name)));

// The six exports of one component.
#define VYX_COMPONENT_EXPORTS(Prefix, spec)                 \
    VYX_COMPONENT_EXPORT(Prefix, GetVersion, spec)          \
    VYX_COMPONENT_EXPORT(Prefix, GetCurTree, spec)          \
    VYX_COMPONENT_EXPORT(Prefix, GetDescription, spec)      \
    VYX_COMPONENT_EXPORT(Prefix, GetCurSetting, spec)       \
    VYX_COMPONENT_EXPORT(Prefix, CanRestoreSetting, spec)   \
    VYX_COMPONENT_EXPORT(Prefix, DoRestoreSetting, spec)
