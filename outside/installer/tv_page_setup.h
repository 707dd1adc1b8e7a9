// The TV page module: installed for every adapter of the maker whose driver
// keeps the utility's values in the registry, registered as a property-sheet
// extension of the adapter, and enabled in its page-enable bits.
#pragma once

#include <string>

// 0 when done, else 1 after a message on stderr. `source` is the folder
// that holds vyxtv.dll.
int InstallTvPage(const std::string& source);
