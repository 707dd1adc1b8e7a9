/*
 * Turns the driver key's handler sub-keys into pages. Each class id is made into a COM object and
 * initialised with a CDeviceData that carries the device name, and the pages it adds are appended
 * to the caller's vector. The handlers that added their pages stay referenced in the set; its
 * destructor releases them and then lets COM unload any libraries that are no longer in use.
 */
#include "handlers.h"

#include "device_data.h"

namespace {

constexpr const char* kHandlersKey = "\\shellex\\PropertySheetHandlers";

// The class ids of the handler sub-keys, in the key's order.
std::vector<std::string> HandlerClasses(const std::string& driverKey) {
    std::vector<std::string> classes;
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, (driverKey + kHandlersKey).c_str(), 0, KEY_READ, &key) !=
        ERROR_SUCCESS)
        return classes;
    char name[256];
    for (DWORD i = 0; RegEnumKeyA(key, i, name, sizeof name) == ERROR_SUCCESS; ++i) {
        HKEY handler = nullptr;
        if (RegOpenKeyExA(key, name, 0, KEY_READ, &handler) != ERROR_SUCCESS) continue;
        char value[64] = "";
        // The size excludes the last byte, so a class id that fills the buffer is still
        // terminated. Only a sub-key whose default value is a string counts.
        DWORD type = 0, size = sizeof value - 1;
        if (RegQueryValueExA(handler, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value),
                             &size) == ERROR_SUCCESS &&
            type == REG_SZ)
            classes.push_back(value);
        RegCloseKey(handler);
    }
    RegCloseKey(key);
    return classes;
}

// The handler calls this once per page. The page is appended after the pages already in the
// vector, and returning TRUE accepts it.
BOOL CALLBACK CollectPage(HPROPSHEETPAGE page, LPARAM lParam) {
    reinterpret_cast<std::vector<HPROPSHEETPAGE>*>(lParam)->push_back(page);
    return TRUE;
}

IShellPropSheetExt* MakeHandler(const std::string& classText, IDataObject* data) {
    // Each character is widened on its own, which is enough for the ASCII text of a class id such
    // as "{...}".
    std::u16string wide(classText.begin(), classText.end());
    CLSID clsid;
    // The result is null when the text is not a class id, when creation or Initialize fails, or
    // when the object lacks IShellPropSheetExt. The IShellExtInit reference is released in every
    // case, and the pointer returned holds its own reference.
    if (FAILED(CLSIDFromString(wide.c_str(), &clsid))) return nullptr;
    IShellExtInit* init = nullptr;
    if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IShellExtInit,
                                reinterpret_cast<void**>(&init))))
        return nullptr;
    IShellPropSheetExt* sheet = nullptr;
    if (SUCCEEDED(init->Initialize(nullptr, data, nullptr)))
        init->QueryInterface(IID_IShellPropSheetExt, reinterpret_cast<void**>(&sheet));
    init->Release();
    return sheet;
}

}  // namespace

void HandlerSet::AddPages(const std::string& driverKey, const std::string& deviceName,
                          std::vector<HPROPSHEETPAGE>& pages) {
    IDataObject* data = nullptr;
    // A single data object is made for all the handlers. Without it no handler is tried and
    // `pages` is left unchanged.
    if (FAILED(vyx::com::CreateAndQuery<CDeviceData>(IID_IDataObject,
                                                     reinterpret_cast<void**>(&data),
                                                     deviceName)))
        return;
    for (const std::string& classText : HandlerClasses(driverKey)) {
        IShellPropSheetExt* handler = MakeHandler(classText, data);
        if (!handler) continue;
        // A handler whose AddPages fails is released and not kept; any pages it added before
        // failing remain in `pages`.
        if (FAILED(handler->AddPages(CollectPage, reinterpret_cast<LPARAM>(&pages)))) {
            handler->Release();
            continue;
        }
        handlers_.push_back(handler);
    }
    // Drops the creation reference; the handlers keep the object alive for as long as they hold
    // it.
    data->Release();
}

HandlerSet::~HandlerSet() {
    for (IShellPropSheetExt* handler : handlers_) handler->Release();
    // Runs only after every handler has been released, so their libraries can be unloaded.
    CoFreeUnusedLibraries();
}
