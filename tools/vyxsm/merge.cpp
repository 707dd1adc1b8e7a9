// vyxsm merge: the default game list merge an installation runs, with a
// report of what it appended and which components it upgraded.
#include <cstdio>
#include <string>

#include "commands.h"
#include "components.h"
#include "merge.h"
#include "paths.h"
#include "taglist.h"

namespace vyxsm {
namespace {

constexpr DWORD kUtilityDirSize = MAX_PATH;  // a whole path, as the census reads it

// Where the driver's installation put the suite: the utility directory value
// of the adapter.
std::string InstalledDirectory() {
    DisplayDeviceContext context;
    char directory[kUtilityDirSize] = "";
    if (!context.Open(CurrentDeviceName().c_str())) return "";
    std::string subKey = DriverKeyCopy() + "\\UTILITY";
    if (!context.ReadValueString("utilitydir", directory, kUtilityDirSize, subKey.c_str()))
        return "";
    return directory;
}

int GameSlotCount() {
    return int(GetPrivateProfileIntA("GameSetting", "SettingNum", 0, ProfileFilePath().c_str()));
}

std::string RecordedVersion(int component) {
    char version[64] = "";
    GetPrivateProfileStringA("Head", Component(component).versionKey, "", version, sizeof version,
                             ProfileFilePath().c_str());
    return version;
}

void ReportAppended(int firstNewSlot) {
    TagList list;
    int appended = 0;
    for (const GameTag& tag : list.GameTags()) {
        if (tag.slot < firstNewSlot) continue;
        std::printf("appended the game tag \"%s\" for %s (slot %d, %s)\n", tag.name.c_str(),
                    tag.exe.c_str(), tag.slot, tag.settingFile.c_str());
        ++appended;
    }
    if (appended == 0) std::printf("appended no game tag\n");
}

}  // namespace

int MergeDefaults(const std::string& installDir) {
    std::string directory = installDir.empty() ? InstalledDirectory() : installDir;
    if (directory.empty()) {
        std::fprintf(stderr, "vyxsm: the adapter names no utility directory; give INSTALL_DIR\n");
        return kBadUsage;
    }
    std::string defaultList = directory + "\\Utility\\default\\vyxsmgr.ini";
    // Without a default list there is nothing to append: only the stored
    // settings are brought up to the installed components.
    bool listMissing = GetFileAttributesA(defaultList.c_str()) == INVALID_FILE_ATTRIBUTES;
    if (listMissing) std::printf("no default game list at %s\n", defaultList.c_str());
    char chipText[8];
    std::snprintf(chipText, sizeof chipText, "%x", unsigned(ChipIdentifier()));
    int firstNewSlot = GameSlotCount();
    std::string before[kComponentCount];
    for (int i = 0; i < kComponentCount; ++i) before[i] = RecordedVersion(i);

    int merged = listMissing ? UpgradeSettingFiles(directory.c_str())
                             : MergeDefaultGameList(directory.data(), chipText);
    ReportAppended(firstNewSlot);
    bool upgraded = false;
    for (int i = 0; i < kComponentCount; ++i) {
        std::string after = RecordedVersion(i);
        if (after == before[i]) continue;
        std::printf("upgraded the stored %s settings from version %s to %s\n", ComponentName(i),
                    before[i].c_str(), after.c_str());
        upgraded = true;
    }
    if (!upgraded) std::printf("upgraded no component\n");
    if (!merged) {
        std::fprintf(stderr, "vyxsm: the merge stopped early: %s or the default list in %s may "
                             "be damaged\n",
                     ProfileFilePath().c_str(), directory.c_str());
        return kStoreFailed;
    }
    return kOk;
}

}  // namespace vyxsm
