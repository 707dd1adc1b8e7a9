// The four components whose settings a tag holds, in their fixed order: the
// row index is the component index everywhere (root, setting-file section,
// version key of the profile's "Head" section).
#pragma once

#include <string>

#include "win32.h"

constexpr int kComponentCount = 4;

struct ComponentInfo {
    const char* name;        // also the section of a setting file
    const char* module;      // file name of the module that answers for it
    const char* prefix;      // of its export names
    const char* versionKey;  // in the profile's "Head" section
};

const ComponentInfo& Component(int component);
// "Display", "3D", "Gamma", "Video".
inline const char* ComponentName(int component) { return Component(component).name; }

// The component's export prefix + function ("GammaGetCurTree") in module;
// null when the module lacks it.
template <typename F>
F ComponentExport(HMODULE module, int component, const char* function) {
    std::string name = std::string(Component(component).prefix) + function;
    return reinterpret_cast<F>(reinterpret_cast<void (*)()>(GetProcAddress(module, name.c_str())));
}
