/*
 * Installs the default games. It copies the files of the source's "default" folder into the
 * install's Utility\default folder. It then calls MergeGameList from the given tagwell module with
 * the install folder and the chip identifier as hex text.
 */
#include "default_games.h"

#include <cstdio>

#include "handles.h"

bool CopyDefaultGames(const std::string& sourceFolder, const std::string& installDir,
                      std::string* failed) {
    std::string from = sourceFolder + "\\default";
    std::string to = installDir + "\\Utility\\default";
    // Each folder level is created in turn, and failures such as an existing folder are ignored.
    CreateDirectoryA(installDir.c_str(), nullptr);
    CreateDirectoryA((installDir + "\\Utility").c_str(), nullptr);
    CreateDirectoryA(to.c_str(), nullptr);
    WIN32_FIND_DATAA found{};
    UniqueFind find(FindFirstFileA((from + "\\*").c_str(), &found));
    if (!find) {
        // When the source folder has no match, `failed` names that folder.
        if (failed) *failed = from;
        return false;
    }
    do {
        // Subfolders are skipped, not copied.
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        std::string name = found.cFileName;
        // FALSE lets existing files be overwritten. The first failed copy stops the loop and names
        // that file.
        if (!CopyFileA((from + "\\" + name).c_str(), (to + "\\" + name).c_str(), FALSE)) {
            if (failed) *failed = name;
            return false;
        }
    } while (FindNextFileA(find.get(), &found));
    return true;
}

bool RunMergeGameList(const std::string& tagwellPath, const std::string& installDir,
                      WORD chipIdentifier) {
    UniqueModule tagwell(LoadLibraryA(tagwellPath.c_str()));
    if (!tagwell) return false;
    using MergeGameList = int(WINAPI*)(char* installDir, const char* chipText);
    auto merge = reinterpret_cast<MergeGameList>(
        reinterpret_cast<void (*)()>(GetProcAddress(tagwell.get(), "MergeGameList")));
    if (!merge) return false;
    char chipText[8];
    // For example, 0x1002 becomes "1002". Any 16-bit value needs at most four digits plus the NUL.
    std::snprintf(chipText, sizeof chipText, "%x", unsigned(chipIdentifier));
    // The copy gives MergeGameList the writable char* its signature takes.
    std::string directory = installDir;
    return merge(directory.data(), chipText) != 0;
}
