/*
 * Tracks the modules loaded through LoadLibraryA. Each is opened with dlopen, identified by the
 * address where the object starts, and recorded in the Loader in load order with a reference count
 * and its own DllMain, if it defines one. LoadLibraryA and FreeLibrary adjust the counts and run
 * entry points under the recursive loader lock. The lookup helpers serve the other kernel32 files,
 * and DetachModulesAtExit sends the final detach notices, newest module first.
 */
#include "module_table.h"

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <exception>
#include <mutex>
#include <vector>

#include "builtin_modules.h"
#include "kernel32/entry_guard.h"
#include "machine/machine.h"
#include "machine/paths.h"
#include "module_search.h"
#include "process_internal.h"

namespace vyx::kernel32 {
namespace {

struct LoadedModule {
    HMODULE handle;
    void* library;           // from dlopen
    std::string windowsPath;  // as it was loaded: its identity on the machine
    std::string baseName;
    DllEntryProc entry;
    // Counts LoadLibraryA calls not yet balanced by FreeLibrary; when it reaches 0 the module is
    // detached and closed.
    int references;
};

// The loader lock: held while an entry point runs, as the platform does, and
// recursive because an entry point may load or free other modules.
struct Loader {
    std::recursive_mutex mutex;
    std::vector<LoadedModule> modules;  // in load order
};

Loader& TheLoader() {
    static Loader* loader = new Loader;  // used at exit, after static destructors began
    return *loader;
}

UINT CodePage() { return machine::Current().Desc().codePage; }

std::string BaseName(std::string_view path) {
    auto slash = path.find_last_of("\\/:");
    // "C:\WIN\FOO.DLL" gives "FOO.DLL"; a name without a separator comes back whole.
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string WithDllExtension(std::string name) {
    // "FOO" becomes "FOO.dll", "FOO." becomes "FOO", and "FOO.DRV" stays as it is.
    if (!name.empty() && name.back() == '.') name.pop_back();
    else if (BaseName(name).find('.') == std::string::npos) name += ".dll";
    return name;
}

LoadedModule* FindByHandle(Loader& loader, HMODULE handle) {
    for (LoadedModule& m : loader.modules)
        if (m.handle == handle) return &m;
    return nullptr;
}

LoadedModule* FindByName(Loader& loader, std::string_view name) {
    UINT codePage = CodePage();
    // A name with a path is made full and compared with the stored Windows paths; a bare name is
    // compared with base names, so "foo" finds a module loaded as "C:\X\FOO.DLL".
    if (HasPath(name)) {
        std::string full = machine::FullWindowsPath(WithDllExtension(std::string(name)));
        for (LoadedModule& m : loader.modules)
            if (machine::EqualNamesNoCase(m.windowsPath, full, codePage)) return &m;
        return nullptr;
    }
    std::string base = WithDllExtension(std::string(name));
    for (LoadedModule& m : loader.modules)
        if (machine::EqualNamesNoCase(m.baseName, base, codePage)) return &m;
    return nullptr;
}

// Where the object starts in memory: its handle.
HMODULE BaseOf(void* library) {
    link_map* map = nullptr;
    Dl_info info{};
    // l_ld, the object's dynamic section, lies inside the object, so dladdr on it yields the
    // object's base address.
    if (dlinfo(library, RTLD_DI_LINKMAP, &map) != 0 || !map || !dladdr(map->l_ld, &info)) return nullptr;
    return static_cast<HMODULE>(info.dli_fbase);
}

// A symbol of the module itself: dlsym also searches what the module links.
void* OwnSymbol(const LoadedModule& m, const char* name) {
    void* symbol = dlsym(m.library, name);
    Dl_info info{};
    // dlsym may return a symbol from a library this one links; comparing dladdr's base with the
    // module's handle keeps only the module's own.
    if (!symbol || !dladdr(symbol, &info) || info.dli_fbase != static_cast<void*>(m.handle)) return nullptr;
    return symbol;
}

// No exception crosses an entry point; one that throws has failed.
BOOL CallEntry(const LoadedModule& m, DWORD reason, LPVOID reserved) {
    // A module without DllMain attaches and detaches successfully.
    if (!m.entry) return TRUE;
    try {
        return m.entry(m.handle, reason, reserved);
    } catch (...) {
        return FALSE;
    }
}

void Unload(Loader& loader, HMODULE handle) {
    // Callers pass a handle that is in the table; the entry is erased before dlclose, so the table
    // never names a closed library.
    auto it = std::find_if(loader.modules.begin(), loader.modules.end(),
                           [&](const LoadedModule& m) { return m.handle == handle; });
    void* library = it->library;
    loader.modules.erase(it);
    dlclose(library);
}

DWORD ErrorFor(SearchResult result) {
    // A missing folder and a missing file both give ERROR_MOD_NOT_FOUND.
    return result == SearchResult::BadName ? ERROR_INVALID_NAME : ERROR_MOD_NOT_FOUND;
}

int FirstObjectStart(dl_phdr_info* info, size_t, void* out) {
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        if (info->dlpi_phdr[i].p_type == PT_LOAD) {
            *static_cast<uintptr_t*>(out) = info->dlpi_addr + info->dlpi_phdr[i].p_vaddr;
            break;
        }
    }
    return 1;  // the first object listed is the executable
}

}  // namespace

HMODULE ExecutableModule() {
    // Computed once, on first use, with the initialization of a function-local static being
    // thread-safe.
    static const HMODULE executable = [] {
        uintptr_t start = 0;
        dl_iterate_phdr(FirstObjectStart, &start);
        return reinterpret_cast<HMODULE>(start);
    }();
    return executable;
}

HMODULE FindLoadedModule(LPCSTR name) {
    if (!name || !*name) return nullptr;
    Loader& loader = TheLoader();
    std::lock_guard<std::recursive_mutex> guard(loader.mutex);
    LoadedModule* m = FindByName(loader, name);
    return m ? m->handle : nullptr;
}

bool IsLoadedModule(HMODULE module) {
    Loader& loader = TheLoader();
    std::lock_guard<std::recursive_mutex> guard(loader.mutex);
    return module && FindByHandle(loader, module);
}

FARPROC FindLoadedExport(HMODULE module, LPCSTR procName) {
    Loader& loader = TheLoader();
    std::lock_guard<std::recursive_mutex> guard(loader.mutex);
    LoadedModule* m = module ? FindByHandle(loader, module) : nullptr;
    if (!m || !procName) return nullptr;
    return reinterpret_cast<FARPROC>(OwnSymbol(*m, procName));
}

std::string LoadedModulePath(HMODULE module) {
    Loader& loader = TheLoader();
    std::lock_guard<std::recursive_mutex> guard(loader.mutex);
    LoadedModule* m = module ? FindByHandle(loader, module) : nullptr;
    return m ? m->windowsPath : std::string();
}

HMODULE LoadedModuleContaining(const void* address) {
    Dl_info info{};
    if (!address || !dladdr(address, &info)) return nullptr;
    HMODULE base = static_cast<HMODULE>(info.dli_fbase);
    // Addresses in objects that are not in the loader's table give null.
    return IsLoadedModule(base) ? base : nullptr;
}

void DetachModulesAtExit() {
    Loader& loader = TheLoader();
    std::lock_guard<std::recursive_mutex> guard(loader.mutex);
    // Non-null reserved pointer: the process is ending. The objects stay
    // mapped; the process unmaps them as it ends.
    while (!loader.modules.empty()) {
        // Copied and popped before the call, so a FreeLibrary from inside the entry point cannot
        // find it again; no dlclose follows.
        LoadedModule m = loader.modules.back();
        loader.modules.pop_back();
        CallEntry(m, DLL_PROCESS_DETACH, reinterpret_cast<LPVOID>(1));
    }
}

}  // namespace vyx::kernel32

using namespace vyx::kernel32;

HMODULE WINAPI LoadLibraryA(LPCSTR fileName) try {
    if (!fileName || !*fileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    RegisterCurrentProcess();
    if (HMODULE builtin = FindBuiltinModule(fileName)) return builtin;
    Loader& loader = TheLoader();
    std::lock_guard<std::recursive_mutex> guard(loader.mutex);
    // A bare name that is already loaded is reused before any search, so it wins over a file found
    // earlier in the search order; a name with a path is matched only after the search has made it
    // full.
    if (LoadedModule* m = HasPath(fileName) ? nullptr : FindByName(loader, fileName)) {
        ++m->references;
        return m->handle;
    }
    FoundFile found;
    if (SearchResult result = SearchFile(fileName, ".dll", found); result != SearchResult::Found) {
        SetLastError(ErrorFor(result));
        return nullptr;
    }
    // Same Windows path as a loaded module: only the count grows.
    if (LoadedModule* m = FindByName(loader, found.windows)) {
        ++m->references;
        return m->handle;
    }
    // RTLD_NOW resolves every symbol at load, so a missing one fails here as ERROR_BAD_FORMAT;
    // RTLD_LOCAL keeps its symbols out of later lookups in other libraries.
    void* library = dlopen(found.host.c_str(), RTLD_NOW | RTLD_LOCAL);
    HMODULE handle = library ? BaseOf(library) : nullptr;
    if (!handle) {
        if (library) dlclose(library);
        SetLastError(ERROR_BAD_FORMAT);
        return nullptr;
    }
    // The same file reached through another path (a link) is the same module.
    if (LoadedModule* m = FindByHandle(loader, handle)) {
        dlclose(library);
        ++m->references;
        return handle;
    }
    LoadedModule added{handle, library, found.windows, BaseName(found.windows), nullptr, 1};
    added.entry = reinterpret_cast<DllEntryProc>(OwnSymbol(added, "DllMain"));
    // Listed before DllMain runs, so calls from within it, such as GetModuleHandleA or
    // GetProcAddress, already see it.
    loader.modules.push_back(added);
    // A failed attach still gets a detach, and the module is then removed and closed.
    if (!CallEntry(added, DLL_PROCESS_ATTACH, nullptr)) {
        CallEntry(added, DLL_PROCESS_DETACH, nullptr);
        Unload(loader, handle);
        SetLastError(ERROR_DLL_INIT_FAILED);
        return nullptr;
    }
    // Reached only after a successful attach.
    ArmProcessExit();
    return handle;
} catch (...) {
    return vyx::kernel32::Failed(HMODULE(nullptr));
}

BOOL WINAPI FreeLibrary(HMODULE module) try {
    if (BuiltinModuleName(module)) return TRUE;
    Loader& loader = TheLoader();
    std::lock_guard<std::recursive_mutex> guard(loader.mutex);
    LoadedModule* m = module ? FindByHandle(loader, module) : nullptr;
    if (!m) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // While still referenced, nothing is called or closed.
    if (--m->references > 0) return TRUE;
    LoadedModule copy = *m;  // the entry point may load others and move the table
    CallEntry(copy, DLL_PROCESS_DETACH, nullptr);
    Unload(loader, module);
    return TRUE;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}
