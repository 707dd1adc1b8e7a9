#include <cstdio>

#include "description.h"

namespace vyx::machine {
namespace {

std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\\' || c == '"') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace

std::string DefaultDriverKey(int adapterIndex) {
    char key[64];
    std::snprintf(key, sizeof key, "System\\CurrentControlSet\\Services\\Class\\Display\\%04d",
                  adapterIndex - 1);
    return key;
}

// What the driver's and the suite's installations leave in the registry:
// each adapter that runs the maker's driver has its driver key with the
// utility's values below it.
std::string SeedRegistryFor(const Description& description) {
    // The system's own class: the shell link, served by shell32.
    std::string text =
        "REGEDIT4\n\n"
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\CLSID\\{00021401-0000-0000-C000-000000000046}"
        "\\InprocServer32]\n@=\"shell32.dll\"\n\n";
    for (const Adapter& adapter : description.adapters) {
        if (!adapter.makerDriver) continue;
        std::string key = "HKEY_LOCAL_MACHINE\\" +
                          adapter.fields.Get("driver_key", DefaultDriverKey(adapter.index));
        text += "[" + key + "]\n\"DriverDesc\"=" + Quoted(adapter.description) + "\n\n";
        text += "[" + key + "\\UTILITY]\n"
                "\"PAGE_ENABLE\"=dword:000007ff\n"
                "\"UtilityDir\"=\"C:\\\\Program Files\\\\Vyx\"\n"
                "\"3DPage\"=dword:00000004\n\n";
    }
    return text;
}

std::string_view DefaultSeedRegistryText() {
    static const std::string text = [] {
        DescriptionError error;
        auto description = ParseDescription(DefaultDescriptionText(), "default", error);
        return description ? SeedRegistryFor(*description) : std::string();
    }();
    return text;
}

}  // namespace vyx::machine
