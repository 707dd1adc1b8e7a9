// Hook procedures across processes: a procedure is recorded as its module's
// Windows path and its offset from the module's load address, and found again
// in another process by loading the module there.
#include <dlfcn.h>
#include <link.h>

#include <map>
#include <mutex>

#include "hooks.h"
#include "machine/locked_table.h"
#include "machine/paths.h"

namespace vyx::user32 {
namespace {

// Load addresses by module; 0: the module could not be loaded.
using LoadedModules = machine::LockedTable<std::map<std::string, uintptr_t>>;

LoadedModules& Loaded() {
    static LoadedModules* loaded = new LoadedModules;
    return *loaded;
}

// The load address of a module that is already loaded, by its host path.
uintptr_t LoadAddress(const std::string& host) {
    void* handle = dlopen(host.c_str(), RTLD_NOLOAD | RTLD_LAZY);
    if (!handle) return 0;
    link_map* map = nullptr;
    uintptr_t base = dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0 && map ? map->l_addr : 0;
    dlclose(handle);
    return base;
}

}  // namespace

bool LocateHookProc(HOOKPROC proc, std::string& module, uint64_t& offset) {
    Dl_info info{};
    link_map* map = nullptr;
    if (!dladdr1(reinterpret_cast<void*>(proc), &info, reinterpret_cast<void**>(&map),
                 RTLD_DL_LINKMAP) ||
        !map || !map->l_name || !*map->l_name)
        return false;  // not in a loadable module (the program itself)
    module = machine::WindowsPathForHost(map->l_name);
    offset = reinterpret_cast<uintptr_t>(proc) - map->l_addr;
    return !module.empty();
}

// Loading runs the module's DllMain, which may create windows and so raise
// shell events: the module lock is not held meanwhile.
HOOKPROC LoadHookProc(const std::string& module, uint64_t offset) {
    LoadedModules& m = Loaded();
    {
        std::lock_guard<std::mutex> guard(m.mutex);
        auto it = m.entries.find(module);
        if (it != m.entries.end())
            return it->second ? reinterpret_cast<HOOKPROC>(it->second + offset) : nullptr;
        m.entries[module] = 0;  // a load under way counts as failed for nested events
    }
    uintptr_t base = 0;
    machine::ResolvedPath path;
    if (LoadLibraryA(module.c_str()) &&
        machine::ResolvePath(module, path) == machine::PathStatus::Ok && path.exists)
        base = LoadAddress(path.host.string());
    std::lock_guard<std::mutex> guard(m.mutex);
    m.entries[module] = base;
    return base ? reinterpret_cast<HOOKPROC>(base + offset) : nullptr;
}

}  // namespace vyx::user32
