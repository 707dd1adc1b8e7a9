// A server's module stays loaded, with one reference held here, until
// CoFreeUnusedLibraries finds it unused or the last CoUninitialize.
#include "ole32/servers.h"

#include <mutex>
#include <algorithm>
#include <string>
#include <vector>

namespace vyx::ole32 {
namespace {

struct ServerTable {
    std::mutex mutex;
    std::vector<HMODULE> modules;
};

ServerTable& Servers() {
    static ServerTable* table = new ServerTable;
    return *table;
}

// The InprocServer32 path of a class, or false when the class has none.
bool ServerPath(REFCLSID clsid, std::string& path) {
    OLECHAR wide[40];
    StringFromGUID2(clsid, wide, 40);
    std::string key = "CLSID\\";
    for (int i = 0; wide[i]; ++i) key += char(wide[i]);
    key += "\\InprocServer32";
    HKEY opened = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS)
        return false;
    char value[MAX_PATH] = "";
    DWORD type = 0, size = sizeof value - 1;
    LONG result = RegQueryValueExA(opened, nullptr, nullptr, &type,
                                   reinterpret_cast<BYTE*>(value), &size);
    RegCloseKey(opened);
    if (result != ERROR_SUCCESS || type != REG_SZ || !*value) return false;
    path = value;
    return true;
}

FARPROC Export(HMODULE module, const char* name) {
    return GetProcAddress(module, name);
}

}  // namespace

HRESULT ServerEntry(REFCLSID clsid, LPFNGETCLASSOBJECT& entry) {
    std::string path;
    if (!ServerPath(clsid, path)) return REGDB_E_CLASSNOTREG;
    HMODULE module = LoadLibraryA(path.c_str());
    if (!module) return CO_E_DLLNOTFOUND;
    entry = reinterpret_cast<LPFNGETCLASSOBJECT>(
        reinterpret_cast<void*>(Export(module, "DllGetClassObject")));
    ServerTable& t = Servers();
    std::unique_lock<std::mutex> guard(t.mutex);
    bool known = false;
    for (HMODULE m : t.modules) known = known || m == module;
    if (!entry || known) {
        guard.unlock();
        FreeLibrary(module);  // the table's own reference stays
        return entry ? S_OK : CO_E_ERRORINDLL;
    }
    t.modules.push_back(module);
    return S_OK;
}

void FreeServers(bool all) {
    ServerTable& t = Servers();
    std::vector<HMODULE> modules;
    {
        std::lock_guard<std::mutex> guard(t.mutex);
        modules = t.modules;
    }
    // The servers are asked without the lock: DllCanUnloadNow is their code.
    for (HMODULE module : modules) {
        auto canUnload = reinterpret_cast<LPFNCANUNLOADNOW>(
            reinterpret_cast<void*>(Export(module, "DllCanUnloadNow")));
        if (!all && (!canUnload || canUnload() != S_OK)) continue;
        {
            std::lock_guard<std::mutex> guard(t.mutex);
            std::erase(t.modules, module);
        }
        FreeLibrary(module);
    }
}

}  // namespace vyx::ole32
