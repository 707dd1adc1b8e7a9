/*
 * Keeps one process-wide table of built-in libraries, keyed by lower-case base file name with an
 * extension. The address of a library's heap entry serves as its HMODULE. Lookups accept a handle
 * only when it matches an entry, then pick exports by the running OS's mask bit.
 */
#include "builtin_modules.h"

#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "machine/machine.h"

namespace vyx::kernel32 {
namespace {

struct BuiltinModule {
    std::string name;  // lower case, with ".dll"
    std::vector<BuiltinExport> exports;
};

struct Registry {
    std::mutex mutex;
    // Stable addresses: a module's handle is the address of its entry.
    std::vector<std::unique_ptr<BuiltinModule>> modules;
};

Registry& TheRegistry() {
    // Built on first use and never freed, so registration objects in any file can reach it during
    // static initialisation.
    static Registry* registry = new Registry;
    return *registry;
}

std::string BaseNameLower(LPCSTR path) {
    std::string name(path);
    auto slash = name.find_last_of("\\/");
    if (slash != std::string::npos) name.erase(0, slash + 1);
    // Only A-Z is folded: "C:\WINDOWS\USER32" becomes "user32.dll", while "user.exe" keeps its
    // extension.
    for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    if (name.find('.') == std::string::npos) name += ".dll";
    return name;
}

}  // namespace

unsigned CurrentOsMask() {
    return 1u << static_cast<unsigned>(machine::Current().Desc().os.version);
}

void RegisterBuiltinExports(const char* dllName, std::initializer_list<BuiltinExport> exports) {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> guard(r.mutex);
    std::string name = BaseNameLower(dllName);
    for (auto& m : r.modules) {
        if (m->name == name) {
            // A second registration of the same name appends, without removing earlier entries.
            m->exports.insert(m->exports.end(), exports);
            return;
        }
    }
    r.modules.push_back(std::make_unique<BuiltinModule>(BuiltinModule{name, exports}));
}

HMODULE FindBuiltinModule(LPCSTR name) {
    if (!name || !*name) return nullptr;
    std::string wanted = BaseNameLower(name);
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> guard(r.mutex);
    for (auto& m : r.modules)
        if (m->name == wanted) return reinterpret_cast<HMODULE>(m.get());
    return nullptr;
}

const char* BuiltinModuleName(HMODULE module) {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> guard(r.mutex);
    for (auto& m : r.modules)
        if (reinterpret_cast<HMODULE>(m.get()) == module) return m->name.c_str();
    return nullptr;
}

FARPROC FindBuiltinExport(HMODULE module, LPCSTR procName) {
    if (!BuiltinModuleName(module) || !procName) return nullptr;
    auto* m = reinterpret_cast<BuiltinModule*>(module);
    unsigned os = CurrentOsMask();
    for (const BuiltinExport& e : m->exports)
        if ((e.osMask & os) && std::strcmp(e.name, procName) == 0) return e.proc;
    return nullptr;
}

}  // namespace vyx::kernel32
