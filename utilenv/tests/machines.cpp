/*
 * Builds the emulated machines the tests run on. PciOf turns a chip family into a PCI identifier
 * from ChipTable. MachineFor sets the OS and adapter 1's identifier, then places the utility
 * values where that OS keeps them. PutFile and PutFolder create entries under the machine's drive
 * C:, mapping each Windows path through HostPathOnC after dropping its "C:\" prefix.
 */
#include "machines.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace utilenv_test {

namespace fs = std::filesystem;

DWORD PciOf(ChipFamily family, int index) {
    const ChipFamilyTable& t = ChipTable();
    switch (family) {
    // index must lie within that family's table array; nothing checks it here.
    case ChipFamily::Q1: return MakePciId(t.vendorId, t.q1[index]);
    case ChipFamily::Q2: return MakePciId(t.vendorId, t.q2[index]);
    case ChipFamily::Q3: return MakePciId(t.vendorId, t.q3[index]);
    case ChipFamily::SecondGeneration: return MakePciId(t.vendorId, t.secondGeneration[index]);
    case ChipFamily::OtherMakerDevice: return MakePciId(t.vendorId, 0xfffe);
    // XOR with 0x0101 changes both bytes of the vendor half, so the result always differs from
    // vendorId.
    case ChipFamily::OtherVendor: return MakePciId(WORD(t.vendorId ^ 0x0101), t.q1[0]);
    }
    return 0;
}

std::string Hex(DWORD value) {
    char text[16];
    // "0x%08x" gives ten characters and a terminator within the 16 bytes; for example, 0x1002
    // becomes "0x00001002".
    std::snprintf(text, sizeof text, "0x%08x", unsigned(value));
    return text;
}

std::string UtilitySeed(long long pageEnable, const char* utilityDir, DWORD page3d) {
    std::string text = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\" + std::string(kDriverKey) +
                       "\\UTILITY]\n";
    if (pageEnable >= 0) {
        char line[40];
        // A negative pageEnable leaves PAGE_ENABLE out. Otherwise it is written as eight hex
        // digits, so 0x7ff becomes dword:000007ff.
        std::snprintf(line, sizeof line, "\"PAGE_ENABLE\"=dword:%08llx\n", pageEnable);
        text += line;
    }
    if (utilityDir) {
        text += "\"UtilityDir\"=\"";
        // Registry text escapes backslashes inside quoted strings, so each one is doubled.
        for (const char* p = utilityDir; *p; ++p) text += *p == '\\' ? "\\\\" : std::string(1, *p);
        text += "\"\n";
    }
    char line[40];
    std::snprintf(line, sizeof line, "\"3DPage\"=dword:%08x\n\n", unsigned(page3d));
    return text + line;
}

DescriptionBuilder MachineFor(const std::string& os, ChipFamily family, int index,
                              DWORD pageEnable) {
    DescriptionBuilder d;
    d.Os(os).Set("adapter 1", "pci_id", Hex(PciOf(family, index)));
    if (family == ChipFamily::Q3) d.Set("adapter 1", "escape_remap", "yes");
    // The NT family gets the values through adapter 1's value channel; the 9x family gets seeded
    // registry text.
    if (os == "NT4" || os == "2000") {
        d.Set("adapter 1", "channel.Vyx.Utility.PAGE_ENABLE", "dword:" + std::to_string(pageEnable))
            .Set("adapter 1", "channel.Vyx.Utility.Dir", std::string("text:") + kUtilityDir)
            .Set("adapter 1", "channel.Vyx.Utility.3DPage", "dword:4");
    } else {
        d.SeedRegistry(UtilitySeed(pageEnable));
    }
    return d;
}

static fs::path HostPath(const TestMachine& machine, const std::string& windowsPath) {
    // The path must begin with "C:\"; those three characters are stripped before mapping.
    EXPECT_EQ(windowsPath.rfind("C:\\", 0), 0u) << windowsPath;
    return machine.HostPathOnC(windowsPath.substr(3));
}

void PutFile(const TestMachine& machine, const std::string& windowsPath) {
    fs::path host = HostPath(machine, windowsPath);
    fs::create_directories(host.parent_path());
    std::ofstream(host) << "module";
}

void PutFolder(const TestMachine& machine, const std::string& windowsPath, bool readOnly) {
    fs::path host = HostPath(machine, windowsPath);
    fs::create_directories(host);
    // Only the owner's write permission is removed; the other permissions stay as they were.
    if (readOnly) fs::permissions(host, fs::perms::owner_write, fs::perm_options::remove);
}

std::string CurrentDirectory() {
    char path[MAX_PATH] = {};
    GetCurrentDirectoryA(sizeof path, path);
    return path;
}

}  // namespace utilenv_test
