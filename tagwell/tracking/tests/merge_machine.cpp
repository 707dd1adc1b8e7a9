/*
 * Gives the merge tests their machine descriptions and fixtures. A description installs three
 * component modules under the installation's utility directory, and optionally every built file of
 * the "default" directory. Tests write game lists as profile-format text into the default
 * directory, run the merge on a writable copy of the install path, and read single keys back to
 * check the result. A registry helper writes a DWORD "Version" under a component key in
 * HKEY_LOCAL_MACHINE.
 */
#include "merge_machine.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "merge.h"

namespace merge_test {

store_test::DescriptionBuilder MergeDescription(bool withShippedList) {
    store_test::DescriptionBuilder d;
    for (const char* module : {"vyxudisp.dll", "vyxut3d.dll", "vyxupage.dll"})
        d.Install(std::string(kInstallDir) + "\\utility\\" + module, module);
    if (withShippedList) {
        // Each built file keeps its name and lands in Utility\default, its source given relative
        // to the built binary directory.
        for (const auto& entry :
             std::filesystem::directory_iterator(vyx::testing::BuiltBinaryDir() / "default")) {
            std::string name = entry.path().filename().string();
            d.Install(std::string(kInstallDir) + "\\Utility\\default\\" + name, "default/" + name);
        }
    }
    return d;
}

std::string GameListText(const std::vector<GameSlot>& slots) {
    // Slots are numbered from 0 in vector order, and SettingNum is their count. For example, one
    // slot {"a.exe"} gives Auto0=1, Enable0=1, Tag0=Game a.exe, Exe0=a.exe, Set0=Null, HotKey0=A
    // and Remove0=0, each line ending in CRLF.
    std::string text = "[GameSetting]\r\nSettingNum=" + std::to_string(slots.size()) + "\r\n";
    for (size_t i = 0; i < slots.size(); ++i) {
        std::string n = std::to_string(i);
        text += "Auto" + n + "=1\r\nEnable" + n + "=1\r\nTag" + n + "=Game " + slots[i].exe +
                "\r\nExe" + n + "=" + slots[i].exe + "\r\nSet" + n + "=" + slots[i].set +
                "\r\nHotKey" + n + "=A\r\nRemove" + n + "=" + std::to_string(slots[i].remove) +
                "\r\n";
    }
    return text;
}

std::string ProfileText(const std::vector<GameSlot>& slots) {
    return GameListText(slots) +
           "[NormalSetting]\r\nSettingNum=0\r\n[Head]\r\nDisp_Ver=1.0\r\n3D_Ver=1.0\r\n"
           "Gamma_Ver=1.0\r\nVideo_Ver=1.0\r\n";
}

void WriteDefaultFile(const store_test::StoreMachine& m, const std::string& name,
                      const std::string& text) {
    // The parent is created before the default directory because CreateDirectoryA makes only the
    // last component. A failure because the directory already exists is ignored.
    CreateDirectoryA((std::string(kInstallDir) + "\\Utility").c_str(), nullptr);
    CreateDirectoryA(kDefaultDir, nullptr);
    m.WriteText(std::string(kDefaultDir) + "\\" + name, text);
}

int Merge(const std::string& installDir) {
    // MergeDefaultGameList takes a writable char*, and the merge tests show it can change the
    // buffer, so it gets a copy.
    std::string text = installDir;
    return MergeDefaultGameList(text.data(), kChip);
}

std::string Key(const std::string& file, const char* section, const std::string& key) {
    char value[256] = "";
    // A missing key or file yields the default ""; values longer than 255 characters are cut off.
    GetPrivateProfileStringA(section, key.c_str(), "", value, sizeof value, file.c_str());
    return value;
}

void SetComponentVersion(const char* component, DWORD version) {
    std::string path = std::string("Software\\Vyx\\Components\\") + component;
    HKEY key = nullptr;
    // A failed ASSERT here returns only from this helper, so the calling test goes on running.
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueExA(key, "Version", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&version),
                             sizeof version),
              ERROR_SUCCESS);
    RegCloseKey(key);
}

}  // namespace merge_test
