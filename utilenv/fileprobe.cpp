/*
 * Checks for module files by switching the process's current directory into a folder, searching
 * there with FindFirstFileA, and switching back; the zoom-pair check is built on that.
 */
#include "fileprobe.h"

#include "handles.h"

int FileExistsInDirectory(const char* fileName, const char* directory) {
    char previous[MAX_PATH] = {};
    DWORD length = GetCurrentDirectoryA(sizeof previous, previous);
    // A result of MAX_PATH or more is the size needed rather than a stored path, so the directory
    // could not be restored afterwards.
    if (length == 0 || length >= sizeof previous) return 0;
    // A directory that cannot be entered holds nothing; searching the
    // current one instead would find the wrong file.
    if (!SetCurrentDirectoryA(directory)) return 0;
    WIN32_FIND_DATAA match = {};
    UniqueFind find(FindFirstFileA(fileName, &match));
    // Only an exact directory attribute is rejected, so a folder that also has, say, the read-only
    // bit counts as found.
    int found = find && match.dwFileAttributes != FILE_ATTRIBUTE_DIRECTORY;
    // The search handle is closed before the directory is restored.
    find.reset();
    SetCurrentDirectoryA(previous);
    return found;
}

int FileExistsInDirectory(const std::string& fileName, const std::string& directory) {
    return FileExistsInDirectory(fileName.c_str(), directory.c_str());
}

int ZoomModulesPresent(const std::string& utilityDirectory, const std::string& systemDirectory) {
    // Both files must be found in the same directory, and the utility directory is tried first.
    for (const std::string* dir : {&utilityDirectory, &systemDirectory}) {
        if (FileExistsInDirectory("msgtrap.dll", *dir) &&
            FileExistsInDirectory("magnivue.exe", *dir))
            return 1;
    }
    return 0;
}

std::string SystemDirectory() {
    char path[MAX_PATH] = {};
    UINT length = GetSystemDirectoryA(path, sizeof path);
    return length && length < sizeof path ? std::string(path, length) : std::string();
}
