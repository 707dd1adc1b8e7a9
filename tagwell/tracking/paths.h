// The process-wide values every part of Tagwell works from: the display
// device it serves and the registry key and files derived from that device.
// Each process that loads Tagwell has its own copy; they are empty (or 0)
// until InitStatusPaths succeeds.
#pragma once

#include <string>

#include "win32.h"

// Sets the process-wide values for deviceName (null or empty: the primary
// display). The driver key, chip identifier and status key are taken only
// while still empty; the device name always follows the last call. 0 when
// the device's driver does not answer; only the device name has then changed.
int InitStatusPaths(const char* deviceName);

const std::string& CurrentDeviceName();
// Replaces the device name alone (the default-list merge works on the
// primary display whatever the process served before).
void SetCurrentDeviceName(const std::string& deviceName);
const std::string& DriverKeyCopy();
WORD ChipIdentifier();
const std::string& StatusKeyPath();
const std::string& ProfileFilePath();
const std::string& ProfileDirectory();
// The suite's installation directory (the status value TargetDir), set by
// the start-up; the shipped default game list lies below it.
const std::string& InstallDirectory();
void SetInstallDirectory(const std::string& directory);
// Replaces the profile file and directory (the default-list merge works on
// files of its own choosing).
void SetProfilePaths(const std::string& file, const std::string& directory);

// The profile file and directory for a Windows directory (one trailing
// backslash ignored) and a chip identifier.
struct ProfilePaths {
    std::string file;
    std::string directory;
};
ProfilePaths FormProfilePaths(const char* windowsDirectory, WORD chipIdentifier);
// The same with the identifier as text, as the default-list merge is given it.
ProfilePaths FormProfilePaths(const char* windowsDirectory, const char* chipText);
