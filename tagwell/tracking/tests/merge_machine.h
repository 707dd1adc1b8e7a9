// Machines for the merge's tests: the store's test machine with the
// component stand-ins in the utility directory, optionally the shipped
// default list, and helpers to write game lists and read profile keys.
#pragma once

#include <string>
#include <vector>

#include "store_machine.h"
#include "win32.h"

namespace merge_test {

inline constexpr const char* kInstallDir = "C:\\Program Files\\Vyx";
inline constexpr const char* kDefaultDir = "C:\\Program Files\\Vyx\\Utility\\default";
inline constexpr const char* kDefaultList = "C:\\Program Files\\Vyx\\Utility\\default\\vyxsmgr.ini";
inline constexpr const char* kChip = "100";  // the default adapter's

// The default description with the component stand-ins installed and, when
// asked, the shipped default list with its setting files.
store_test::DescriptionBuilder MergeDescription(bool withShippedList);

// One slot of a game list; the remaining keys get plain values.
struct GameSlot {
    std::string exe;
    int remove = 0;
    std::string set = "Null";
};
// A "GameSetting" section holding the slots; tag names are "Game <exe>".
std::string GameListText(const std::vector<GameSlot>& slots);
// A whole profile: the game slots, no normal tags, every component at 1.0.
std::string ProfileText(const std::vector<GameSlot>& slots);

// Writes a file into the installation's default directory, making the
// directory when the machine has none.
void WriteDefaultFile(const store_test::StoreMachine& m, const std::string& name,
                      const std::string& text);

// Runs the merge as an installation would, on a copy of installDir.
int Merge(const std::string& installDir = kInstallDir);

// A key of a profile-format file; "" when missing.
std::string Key(const std::string& file, const char* section, const std::string& key);

// Makes a component stand-in report another version ("Display", 0x00020000).
void SetComponentVersion(const char* component, DWORD version);

}  // namespace merge_test
