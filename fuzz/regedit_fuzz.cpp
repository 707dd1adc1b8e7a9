// The REGEDIT4 reader: any text is imported or refused whole with its file and
// line named; what the exporter writes imports back to the same registry.
#include <cstdint>
#include <string>
#include <string_view>

#include "advapi32/registry_text.h"
#include "fuzz_machine.h"
#include "win32.h"

namespace {

// Deletes every key below the two roots (a 9x machine deletes sub-trees).
void Wipe() {
    for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
        char name[300];
        while (RegEnumKeyA(root, 0, name, sizeof name) == ERROR_SUCCESS)
            if (RegDeleteKeyA(root, name) != ERROR_SUCCESS) vyx::fuzz::Crash("cannot wipe");
    }
}

std::string Export() {
    std::string text, message;
    if (vyx::advapi32::ExportRegText(text, message) != ERROR_SUCCESS)
        vyx::fuzz::Crash("export failed: " + message);
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vyx::fuzz::FuzzMachine("932");
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Wipe();
    std::string message;
    LONG result = vyx::advapi32::ImportRegText(text, "fuzz.reg", message);
    if (result == ERROR_INVALID_DATA) {
        if (message.rfind("fuzz.reg:", 0) != 0) vyx::fuzz::Crash("no line named: " + message);
        return 0;
    }
    if (result != ERROR_SUCCESS) vyx::fuzz::Crash("import failed: " + message);
    std::string exported, again;
    LONG e = vyx::advapi32::ExportRegText(exported, message);
    // Names that a line cannot carry are refused by the export, never written.
    if (e == ERROR_INVALID_DATA) return 0;
    if (e != ERROR_SUCCESS) vyx::fuzz::Crash("export failed: " + message);
    Wipe();
    if (vyx::advapi32::ImportRegText(exported, "exported.reg", message) != ERROR_SUCCESS)
        vyx::fuzz::Crash("the export does not import: " + message);
    if (Export() != exported) vyx::fuzz::Crash("the export does not import back equal");
    return 0;
}
