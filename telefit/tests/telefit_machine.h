// A machine with telefit.exe installed, and what the tests read and write on
// it: the TV projects' registry record, the desktop's metrics and the saved
// desktop values.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "testing/test_machine.h"
#include "win32.h"

namespace telefit_test {

vyx::testing::DescriptionBuilder TelefitMachine(int dpi = 96);

// Gives the machine another font list. Programs started afterwards read it
// (this process has read its own already).
void UseFonts(const vyx::testing::TestMachine& m, const std::vector<std::string>& faces);

// Runs telefit.exe to its end; its exit code.
DWORD RunTelefit();

struct Shortcut {
    std::string target, name;
};
// Writes a project's key (and, with `active`, makes it the active project).
void WriteProject(const std::string& project, DWORD install, const std::vector<Shortcut>& shortcuts,
                  bool active = true);
void WriteText(HKEY root, const std::string& key, const std::string& name, const std::string& text);
void WriteNumber(HKEY root, const std::string& key, const std::string& name, DWORD value);
void DeleteValue(HKEY root, const std::string& key, const std::string& name);
bool KeyExists(HKEY root, const std::string& key);

// Every value of a key as type and bytes; empty when the key is missing.
using Values = std::map<std::string, std::pair<DWORD, std::string>>;
Values ValuesOf(HKEY root, const std::string& key);
// A text value, "<none>" when it is missing.
std::string TextOf(HKEY root, const std::string& key, const std::string& name);

NONCLIENTMETRICSA NonClientMetrics();
ICONMETRICSA IconMetrics();
// Stores the desktop's current metrics for the user, as a desktop that has
// been set up once keeps them.
void StoreCurrentMetrics();

inline constexpr const char* kOrvane = "SOFTWARE\\Vyx\\Orvane";
inline constexpr const char* kTvFont = "SOFTWARE\\Vyx\\Orvane\\TVFONT";
inline constexpr const char* kWindowMetrics = "Control Panel\\Desktop\\WindowMetrics";

}  // namespace telefit_test
