#include "profileseed.h"

#include "paths.h"
#include "profile.h"
#include "win32.h"

int SeedFreshProfile() {
    const char* file = ProfileFilePath().c_str();
    if (int(GetPrivateProfileIntA("GameSetting", "SettingNum", -1, file)) != -1) return 1;
    if (!ProfileWriteInt("GameSetting", "SettingNum", 0, file)) return 0;
    if (!ProfileWriteInt("NormalSetting", "SettingNum", 0, file)) return 0;
    for (const char* key : {"Disp_Ver", "3D_Ver", "Gamma_Ver", "Video_Ver"})
        if (!ProfileWriteString("Head", key, "1.0", file)) return 0;
    return 1;
}
