/*
 * Deletes the module copies a list recorded, each joined to the system directory, when the list is
 * destroyed; nothing is deleted if that directory cannot be read.
 */
#include "tempmodules.h"

#include "win32.h"

TempModuleList::~TempModuleList() {
    std::string system = SystemDirectoryPath();
    if (system.empty()) return;
    for (const std::string& file : m_files) DeleteFileA((system + "\\" + file).c_str());
}

std::string SystemDirectoryPath() {
    char path[MAX_PATH] = "";
    UINT length = GetSystemDirectoryA(path, sizeof path);
    return length > 0 && length < sizeof path ? std::string(path, length) : std::string();
}
