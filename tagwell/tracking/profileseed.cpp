#include "profileseed.h"

#include "keepaside.h"
#include "paths.h"
#include "profile.h"
#include "win32.h"

namespace {

struct SeedKey {
    const char* section;
    const char* key;
    const char* value;
};

constexpr SeedKey kSeed[] = {
    {"GameSetting", "SettingNum", "0"}, {"NormalSetting", "SettingNum", "0"},
    {"Head", "Disp_Ver", "1.0"},        {"Head", "3D_Ver", "1.0"},
    {"Head", "Gamma_Ver", "1.0"},       {"Head", "Video_Ver", "1.0"},
};

bool IsMissing(const char* section, const char* key, const char* file) {
    char value[2];
    SetLastError(ERROR_SUCCESS);
    GetPrivateProfileStringA(section, key, "", value, sizeof value, file);
    return GetLastError() == ERROR_FILE_NOT_FOUND;
}

}  // namespace

// A profile that exists without the game list's count was damaged (or cannot
// be parsed at all): a copy of it is kept before the seed goes in, and the
// seed fills in only the keys that are missing, so any list still in the file
// stays as it was.
int SeedFreshProfile() {
    const char* file = ProfileFilePath().c_str();
    if (int(GetPrivateProfileIntA("GameSetting", "SettingNum", -1, file)) != -1) return 1;
    if (GetFileAttributesA(file) != INVALID_FILE_ATTRIBUTES) {
        ShowDamagedFilesWarning(file);
        if (KeepFileAside(file).empty()) return 0;
    }
    for (const SeedKey& k : kSeed)
        if (IsMissing(k.section, k.key, file) &&
            !ProfileWriteString(k.section, k.key, k.value, file))
            return 0;
    return 1;
}
