// Emulated machines for the utility environment's tests: an OS, an adapter of
// a chip family read from the table, utility values, module files.
#pragma once

#include <string>

#include "chipfamily.h"
#include "testing/test_machine.h"
#include "win32.h"

namespace utilenv_test {

using vyx::testing::DescriptionBuilder;
using vyx::testing::TestMachine;

inline constexpr const char* kDriverKey = "System\\CurrentControlSet\\Services\\Class\\Display\\0000";
inline constexpr const char* kUtilityDir = "C:\\Program Files\\Vyx";
inline constexpr const char* kUtilityModules = "C:\\Program Files\\Vyx\\utility";
inline constexpr const char* kSystemDir = "C:\\WINDOWS\\SYSTEM";
inline constexpr DWORD kAllPages = 0x7ff;

// The PCI identifier of one device of a family, from the table; for the
// maker's unlisted devices and other vendors an identifier no family has.
DWORD PciOf(ChipFamily family, int index = 0);
std::string Hex(DWORD value);

// A machine of the OS with adapter 1 of the family. The driver's utility
// values are set up as its installation leaves them: registry on the 9x
// family, value channel on NT.
DescriptionBuilder MachineFor(const std::string& os, ChipFamily family, int index = 0,
                              DWORD pageEnable = kAllPages);
// Registry text with the 9x utility key; a negative page value leaves it out.
std::string UtilitySeed(long long pageEnable, const char* utilityDir = kUtilityDir,
                        DWORD page3d = 4);

// Puts a file (or a folder) at a Windows path on the machine's drive C:,
// with the folders on the way.
void PutFile(const TestMachine& machine, const std::string& windowsPath);
void PutFolder(const TestMachine& machine, const std::string& windowsPath, bool readOnly = false);

std::string CurrentDirectory();

}  // namespace utilenv_test
