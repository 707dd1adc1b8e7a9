// The default game list merge an installation runs: game tags of the shipped
// list whose executables the user's list lacks are appended with copies of
// their setting files, then every stored setting file is brought to the item
// layout of the component modules now installed.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "components.h"
#include "settingnode.h"

// installDir: the suite's installation directory (one trailing backslash is
// removed in place); chipText: the chip identifier in lower-case hexadecimal,
// as the profile directory's name carries it. 1 when the merge reached its
// end (whatever the upgrade did); 0 when a profile read failed (the
// damaged-files warning has been shown), the final slot count could not be
// written, the list could not be locked, or an argument is unusable
// (ERROR_INVALID_PARAMETER, nothing touched).
int MergeDefaultGameList(char* installDir, const char* chipText);

// Rewrites every stored setting file of both lists for each component whose
// module in "<installDir>\utility" reports another version than the profile
// records, then records the new versions. 1 when it ran to its end.
int UpgradeSettingFiles(const char* installDir);

// What the upgrade knows of one component: whether its version changed, its
// item tree in the new layout, each node carrying the key path that the same
// item has in the stored files ("NULL": an item the stored files lack), and
// the module's current values of the tree's nodes in pre-order.
struct ComponentUpgrade {
    bool changed = false;
    SettingNode* currentTree = nullptr;
    std::vector<std::string> currentValues;
};
using ComponentUpgrades = std::array<ComponentUpgrade, kComponentCount>;

// Rewrites the sections of the changed components in one setting file: the
// stored values of the items both layouts share, the module's current values
// for the rest. The caller leaves out the components the file does not hold.
int MigrateSettingFile(const ComponentUpgrades& components, const char* file);
