/*
 * Holds one process-wide set of device values and derives the status registry key and the profile
 * file and directory from the display device. InitStatusPaths fills the set from the device's
 * driver through DisplayDeviceContext, then forms the profile paths from the Windows directory.
 * The getters return references into the same static object, so a later Set call or
 * InitStatusPaths changes what an earlier reference reads.
 */
#include "paths.h"

#include <cstdio>
#include <cstring>

#include "adapters.h"
#include "chipfamily.h"
#include "devicecontext.h"

namespace {

constexpr const char* kProfileFileName = "vyxsmgr.ini";
constexpr UINT kWindowsDirectorySize = 64;

struct ProcessValues {
    std::string deviceName;
    std::string driverKey;
    WORD chipIdentifier = 0;
    std::string statusKeyPath;
    std::string profileFile;
    std::string profileDirectory;
    std::string installDirectory;
};

// A function-local static, built on the first call, so it exists before any caller's first use.
ProcessValues& Values() {
    static ProcessValues values;
    return values;
}

}  // namespace

ProfilePaths FormProfilePaths(const char* windowsDirectory, const char* chipText) {
    std::string windows = windowsDirectory ? windowsDirectory : "";
    // Example: "C:\\WINDOWS\\" and chip text "a1" give the directory "C:\\WINDOWS\\VYXSMa1" and
    // the file "C:\\WINDOWS\\VYXSMa1\\vyxsmgr.ini"; without the trim the backslash would double.
    if (!windows.empty() && windows.back() == '\\') windows.pop_back();
    std::string directory = windows + "\\VYXSM" + chipText;
    return {directory + "\\" + kProfileFileName, directory};
}

ProfilePaths FormProfilePaths(const char* windowsDirectory, WORD chipIdentifier) {
    char chipText[8];
    // Lower-case hex without leading zeros; a WORD needs at most four digits, so eight characters
    // always fit.
    std::snprintf(chipText, sizeof chipText, "%x", unsigned(chipIdentifier));
    return FormProfilePaths(windowsDirectory, chipText);
}

int InitStatusPaths(const char* deviceName) {
    ProcessValues& v = Values();
    if (deviceName && *deviceName)
        v.deviceName = deviceName;
    else
        PrimaryDeviceName(v.deviceName);

    DisplayDeviceContext context;
    if (!context.Open(v.deviceName.c_str())) return 0;
    if (v.driverKey.empty()) v.driverKey = context.DriverKey();
    // The chip is the high 16 bits of the PCI identifier, taken only while still 0; FoldChipId
    // then runs on every call, also on a value kept from an earlier call.
    if (v.chipIdentifier == 0) v.chipIdentifier = WORD(context.PciId() >> 16);
    v.chipIdentifier = FoldChipId(v.chipIdentifier);
    if (v.statusKeyPath.empty()) {
        char path[64];
        std::snprintf(path, sizeof path, "Software\\Vyx\\SM%x", unsigned(v.chipIdentifier));
        v.statusKeyPath = path;
    }

    char windows[kWindowsDirectorySize] = "";
    GetWindowsDirectoryA(windows, kWindowsDirectorySize);
    ProfilePaths paths = FormProfilePaths(windows, v.chipIdentifier);
    // Unlike the driver key, chip and status key, the profile paths are formed again on each
    // successful call, replacing anything SetProfilePaths stored.
    v.profileFile = paths.file;
    v.profileDirectory = paths.directory;
    // An existing directory is the usual case; any other failure shows up at
    // the first profile write.
    CreateDirectoryA(v.profileDirectory.c_str(), nullptr);
    return 1;
}

const std::string& CurrentDeviceName() { return Values().deviceName; }
void SetCurrentDeviceName(const std::string& deviceName) { Values().deviceName = deviceName; }
const std::string& DriverKeyCopy() { return Values().driverKey; }
WORD ChipIdentifier() { return Values().chipIdentifier; }
const std::string& StatusKeyPath() { return Values().statusKeyPath; }
const std::string& ProfileFilePath() { return Values().profileFile; }
const std::string& ProfileDirectory() { return Values().profileDirectory; }
const std::string& InstallDirectory() { return Values().installDirectory; }

void SetInstallDirectory(const std::string& directory) { Values().installDirectory = directory; }

void SetProfilePaths(const std::string& file, const std::string& directory) {
    Values().profileFile = file;
    Values().profileDirectory = directory;
}
