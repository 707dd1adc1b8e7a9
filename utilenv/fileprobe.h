// Probing the folders the utility modules live in: the census and its rules
// look for module files through these.
#pragma once

#include <string>

// True when a file matching the name or pattern exists in the directory and
// is not a plain directory. Restores the process's current directory.
int FileExistsInDirectory(const char* fileName, const char* directory);
int FileExistsInDirectory(const std::string& fileName, const std::string& directory);

// The zoom loader and its hook module, both in the utility directory or else
// both in the system directory.
int ZoomModulesPresent(const std::string& utilityDirectory, const std::string& systemDirectory);

// The Windows system directory, where chip-specific module builds live.
std::string SystemDirectory();
