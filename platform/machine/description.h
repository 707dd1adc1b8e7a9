// The description of an emulated machine: a sectioned text file ("machine.txt")
// that a person can read and edit. Parsed once per process into a typed view;
// layers above read the fields they own from the raw sections.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "win32/types.h"

namespace vyx::machine {

struct Entry {
    std::string key;
    std::string value;
    int line = 0;
};

struct Section {
    std::string name;  // "adapter 1", lower case as written
    int line = 0;
    std::vector<Entry> entries;

    const Entry* Find(std::string_view key) const;
    std::string Get(std::string_view key, std::string_view fallback = {}) const;
};

// A problem found in a description, already phrased as "file:line: message".
struct DescriptionError {
    std::string message;
};

enum class OsVersion { Win95, Win98, WinMe, NT4, Win2000 };

struct OsInfo {
    OsVersion version = OsVersion::Win98;
    const char* name = "";
    DWORD major = 0, minor = 0, build = 0, platformId = 0;
    bool IsNtFamily() const { return platformId == 2; }
};

// Facts of one OS version as GetVersionExA reports them.
const OsInfo& OsInfoFor(OsVersion version);
std::optional<OsVersion> ParseOsName(std::string_view name);

struct Adapter {
    int index = 0;               // N of "[adapter N]"
    std::string device;          // "\\.\DISPLAY1"
    std::string description;     // what display-device enumeration shows
    bool makerDriver = true;     // the maker's driver is installed
    Section fields;  // every field of its section, for the layers that own them
};

struct Monitor {
    int index = 0;
    int adapter = 0;  // index of the adapter that drives it
    std::string device;
    RECT rect{};
    RECT work{};
    bool primary = false;
};

// A file that machine creation puts in place: a program or module of the
// build, linked into the machine under its Windows path.
struct InstalledFile {
    std::string windowsPath;  // "C:\WINDOWS\SYSTEM\vyxdrv.drv"
    std::string builtFile;    // "vyxdrv.drv", found in the build's bin folder
    int line = 0;
};

struct Description {
    std::string file;  // where it was read from, for messages
    std::vector<Section> sections;

    OsInfo os;
    LANGID language = 0x409;
    UINT codePage = 1252;
    bool safeMode = false;
    double clockScale = 1.0;  // Sleep and tick counts run this many times faster
    int screenWidth = 1024, screenHeight = 768, bitsPerPixel = 32, dpi = 96;
    std::vector<Adapter> adapters;
    std::vector<Monitor> monitors;
    std::vector<std::string> fonts;
    std::vector<InstalledFile> installs;

    const Section* FindSection(std::string_view name) const;
    const Adapter* FindAdapter(std::string_view device) const;  // ignores case
    const Monitor* PrimaryMonitor() const;
};

// Parses and checks a description. On failure names the file and line.
std::optional<Description> ParseDescription(std::string_view text, const std::string& file,
                                            DescriptionError& error);

// The description a new machine gets when none is given, and the registry
// text it starts with.
std::string_view DefaultDescriptionText();
std::string_view DefaultSeedRegistryText();

// The registry a machine of `description` starts with: the driver key of each
// adapter that runs the maker's driver, with the utility's values.
std::string SeedRegistryFor(const Description& description);
// An adapter's driver key unless its description names another
// ("System\CurrentControlSet\Services\Class\Display\0000" for adapter 1).
std::string DefaultDriverKey(int adapterIndex);

// Helpers shared with the layers that read their own fields.
bool ParseBool(std::string_view text, bool& out);
bool ParseNumber(std::string_view text, long long& out);  // decimal or 0x hex, signed
bool ParseRect(std::string_view text, RECT& out);         // "left top right bottom"

}  // namespace vyx::machine
