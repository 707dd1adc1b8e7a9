// The setting-tree reader: any setting file reads as far as it goes, within
// its limits, and the tree it gives can be freed.
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "fuzz_machine.h"
#include "settingtree.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path file = vyx::fuzz::FuzzMachine() / "drive_c" / "WINDOWS" / "fuzz.nor";
    // A new file each time, so that the profile cache never mistakes it for the last one.
    std::filesystem::path next = file;
    next += ".new";
    std::ofstream(next, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    std::filesystem::rename(next, file);
    for (const char* section : {"Display", "Gamma"}) {
        SettingNode* root = new SettingNode;
        ReadSettingTree(root, 1, 1, "0", section, "C:\\WINDOWS\\fuzz.nor", {32, 2000});
        FreeSettingTree(root);
    }
    return 0;
}
