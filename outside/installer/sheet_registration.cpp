/*
 * Writes the registry entries that make tagwell.dll the adapter's "Setting Manager" property-sheet
 * handler. It creates a class key under HKEY_CLASSES_ROOT that names tagwellPath as its
 * apartment-threaded in-process server, and a handler key below the driver key whose default value
 * is that class id. The writes stop at the first one that fails, and those already made stay in
 * place.
 */
#include "sheet_registration.h"

#include <cstdio>

#include "handles.h"
#include "sheetclass.h"
#include "win32.h"

namespace {

// Creates the key when it is absent; a null name sets the key's default value, and the size counts
// the terminating zero of the text.
bool SetText(HKEY root, const std::string& path, const char* name, const std::string& text) {
    HKEY opened = nullptr;
    if (RegCreateKeyA(root, path.c_str(), &opened) != ERROR_SUCCESS) return false;
    UniqueKey key(opened);
    return RegSetValueExA(key.get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                          DWORD(text.size() + 1)) == ERROR_SUCCESS;
}

}  // namespace

int RegisterSheetExtension(const std::string& tagwellPath, const std::string& driverKey) {
    std::string server = std::string("CLSID\\") + kSheetExtensionClass + "\\InprocServer32";
    std::string handler =
        driverKey + "\\shellex\\PropertySheetHandlers\\" + kSheetHandlerName;
    if (!SetText(HKEY_CLASSES_ROOT, std::string("CLSID\\") + kSheetExtensionClass, nullptr,
                 "Vyx Setting Manager") ||
        !SetText(HKEY_CLASSES_ROOT, server, nullptr, tagwellPath) ||
        !SetText(HKEY_CLASSES_ROOT, server, "ThreadingModel", "Apartment") ||
        !SetText(HKEY_LOCAL_MACHINE, handler, nullptr, kSheetExtensionClass)) {
        std::fprintf(stderr, "vyxsetup: cannot register the Setting Manager page (error %lu)\n",
                     static_cast<unsigned long>(GetLastError()));
        return 1;
    }
    std::printf("vyxsetup: Setting Manager page registered as %s below HKLM\\%s\n",
                kSheetExtensionClass, handler.c_str());
    return 0;
}
