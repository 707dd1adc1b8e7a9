// The suite's installation: copies the hook loader, the daemon, tagwell.dll,
// the zoom loader with its hook module and the Setting Manager's pictures from
// the folder it is started from into the utility directory, names the
// pictures in the adapter's utility values, writes the animation clips,
// creates the status key with TargetDir (the utility directory) and
// EnableSM, merges the shipped default game list, registers the hook loader
// and the daemon to start with the machine, and tagwell.dll as the adapter's
// "Setting Manager" page. DisableAD is 0, so the page shows its add and delete
// buttons; --hide-add-delete writes 1. It installs and registers the TV page
// module for each adapter (tv_page_setup.cpp). Run it again to repair an
// installation; what exists is replaced.
//
// One layout serves every reader: the suite's files lie in <UtilityDir>\utility,
// which TargetDir names, so the default game list in its "default" folder is
// where the tag lists look (TargetDir\default) and where the merge looks
// (<UtilityDir>\Utility\default; folder names compare ignoring case).
#include <cstdio>
#include <fstream>
#include <string>

#include "comctl32/avi_clip.h"
#include "default_games.h"
#include "devicecontext.h"
#include "handles.h"
#include "machine/paths.h"
#include "paths.h"
#include "sheet_registration.h"
#include "statusvalues.h"
#include "tv_page_setup.h"

namespace {

constexpr const char* kRunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
// The zoom loader sits beside its hook module, where the census looks for both.
constexpr const char* kProgramFiles[] = {"tagwell.dll",  "hookload.exe", "keysentry.exe",
                                         "msgtrap.dll",  "magnivue.exe", "telestart.exe",
                                         "telefit.exe"};
// The clips of the notice, each as a full-colour and an 8-bit file.
constexpr const char* kClipNames[] = {"SMStart.avi", "SMStop.avi", "SMAddT.avi"};
// The page's pictures and icons: the utility value and the file beside the
// installer (in its "pictures" folder).
constexpr struct {
    const char* value;
    const char* file;
} kPictures[] = {
    {"PAGE_BACKGROUNDFILE", "smback.bmp"},  {"Page_LogoFile", "smlogo.bmp"},
    {"Page_Logo16File", "smlogo16.bmp"},    {"SettingManager_IconFile", "smmanager.ico"},
    {"DispMode_IconFile", "smdisplay.ico"}, {"3D_IconFile", "smthreed.ico"},
    {"Gamma_IconFile", "smgamma.ico"},      {"VIDEO_IconFile", "smvideo.ico"},
};

int Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "vyxsetup: %s %s (error %lu)\n", what, detail.c_str(),
                 static_cast<unsigned long>(GetLastError()));
    return 1;
}

std::string MyFolder() {
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, sizeof path);
    std::string folder = path;
    return folder.substr(0, folder.find_last_of('\\'));
}

// The platform has no plain file writes yet (only profiles and copies); the
// installer, not being part of the suite, writes through the machine's map.
bool WriteFileBytes(const std::string& path, const std::string& bytes) {
    vyx::machine::ResolvedPath resolved;
    if (vyx::machine::ResolvePath(path, resolved) != vyx::machine::PathStatus::Ok) return false;
    std::ofstream out(resolved.host, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(out.flush());
}

int InstallClips(const std::string& targetDir) {
    for (int i = 0; i < 3; ++i) {
        // A band moving down the picture, four frames a second.
        for (bool eightBit : {false, true}) {
            std::string path = targetDir + (eightBit ? "\\8" : "\\") + kClipNames[i];
            if (!WriteFileBytes(path, vyx::comctl32::MakeAviClip(64, 32, 8 + 4 * i, 250000)))
                return Fail("cannot write", path);
        }
    }
    return 0;
}

int InstallPictures(const DisplayDeviceContext& context, const std::string& source,
                    const std::string& utilityDir) {
    std::string key = context.DriverKey() + "\\UTILITY";
    for (const auto& picture : kPictures) {
        std::string to = utilityDir + "\\" + picture.file;
        if (!CopyFileA((source + "\\pictures\\" + picture.file).c_str(), to.c_str(), FALSE))
            return Fail("cannot copy", picture.file);
        if (!context.WriteValueString(picture.value, to.c_str(), key.c_str()))
            return Fail("cannot write the utility value", picture.value);
    }
    return 0;
}

int CreateStatusKey(const std::string& targetDir, DWORD disableAddDelete) {
    UniqueKey key;
    HKEY opened = nullptr;
    if (RegCreateKeyA(HKEY_LOCAL_MACHINE, StatusKeyPath().c_str(), &opened) != ERROR_SUCCESS)
        return Fail("cannot create", StatusKeyPath());
    key.reset(opened);
    DisplayDeviceContext context;
    StatusValues status(context);
    // A repair keeps the user's choice of the page's switch.
    DWORD enabled = 0;
    bool keepSwitch = status.ReadNumber(kEnableSM, enabled);
    if (!status.WriteText(kTargetDir, targetDir.c_str()) ||
        (!keepSwitch && !status.WriteNumber(kEnableSM, 1)) ||
        !status.WriteNumber(kDisableAD, disableAddDelete))
        return Fail("cannot write the status values in", StatusKeyPath());
    return 0;
}

// The default game list shipped beside the installer goes into
// Utility\default of the installation, and Tagwell merges it into the user's
// game list.
int MergeDefaultGames(const std::string& source, const std::string& targetDir,
                      const std::string& utilityDir) {
    std::string failed;
    if (!CopyDefaultGames(source, targetDir, &failed)) return Fail("cannot copy", failed);
    if (!RunMergeGameList(utilityDir + "\\tagwell.dll", targetDir, ChipIdentifier()))
        return Fail("cannot merge the default game list into", ProfileFilePath());
    std::printf("vyxsetup: default game list merged into %s\n", ProfileFilePath().c_str());
    return 0;
}

int RegisterStartup(const std::string& utilityDir) {
    HKEY opened = nullptr;
    if (RegCreateKeyA(HKEY_LOCAL_MACHINE, kRunKey, &opened) != ERROR_SUCCESS)
        return Fail("cannot create", kRunKey);
    UniqueKey key(opened);
    // The loader first: it is the one that installs the hook.
    for (const char* entry : {"hookload.exe", "keysentry.exe"}) {
        std::string command = "\"" + utilityDir + "\\" + entry + "\"";
        std::string name = std::string("Vyx ") + entry;
        if (RegSetValueExA(key.get(), name.c_str(), 0, REG_SZ,
                           reinterpret_cast<const BYTE*>(command.c_str()),
                           DWORD(command.size() + 1)) != ERROR_SUCCESS)
            return Fail("cannot register", name);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string option = argc > 1 ? argv[1] : "";
    if (argc > 2 || (argc == 2 && option != "--hide-add-delete")) {
        std::fprintf(stderr, "usage: vyxsetup [--hide-add-delete]\n");
        return 2;
    }
    if (!InitStatusPaths("")) return Fail("the display driver does not answer", "");
    DisplayDeviceContext context;
    context.Open(CurrentDeviceName().c_str());
    std::string targetDir;
    if (!context.ReadValueString("UtilityDir", targetDir, (context.DriverKey() + "\\UTILITY").c_str()))
        return Fail("the adapter has no utility directory", "");
    std::string utilityDir = targetDir + "\\utility";
    CreateDirectoryA(targetDir.c_str(), nullptr);
    CreateDirectoryA(utilityDir.c_str(), nullptr);

    std::string source = MyFolder();
    for (const char* file : kProgramFiles) {
        std::string to = utilityDir + "\\" + file;
        if (!CopyFileA((source + "\\" + file).c_str(), to.c_str(), FALSE))
            return Fail("cannot copy", file);
        std::printf("vyxsetup: %s\n", to.c_str());
    }
    if (int failed = InstallPictures(context, source, utilityDir)) return failed;
    if (int failed = InstallClips(utilityDir)) return failed;
    if (int failed = CreateStatusKey(utilityDir, option.empty() ? 0 : 1)) return failed;
    if (int failed = MergeDefaultGames(source, targetDir, utilityDir)) return failed;
    if (int failed = RegisterStartup(utilityDir)) return failed;
    if (int failed = RegisterSheetExtension(utilityDir + "\\tagwell.dll", context.DriverKey()))
        return failed;
    if (int failed = InstallTvPage(source)) return failed;
    std::printf("vyxsetup: installed in %s; status key HKLM\\%s; TargetDir=%s\n",
                targetDir.c_str(), StatusKeyPath().c_str(), utilityDir.c_str());
    return 0;
}
