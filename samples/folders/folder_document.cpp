/*
 * Holds the folder the program browses and lists folders on disk. A new document starts at C:\,
 * and opening one accepts only a path that names an existing directory; otherwise the root stays
 * as it was. ListFolder takes a folder's entries from FindFirstFileA and FindNextFileA and returns
 * subfolders before files.
 */
#include "folder_document.h"

BOOL CFolderDocument::OnNewDocument() {
    root_ = "C:\\";
    return TRUE;
}

BOOL CFolderDocument::OnOpenDocument(LPCSTR path) {
    DWORD attributes = GetFileAttributesA(path);
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return FALSE;
    root_ = path;
    return TRUE;
}

std::vector<FolderEntry> CFolderDocument::ListFolder(const std::string& folder) {
    std::vector<FolderEntry> folders, files;
    std::string pattern = folder + (folder.back() == '\\' ? "*" : "\\*");
    WIN32_FIND_DATAA found{};
    HANDLE search = FindFirstFileA(pattern.c_str(), &found);
    // A folder that cannot be searched gives an empty list.
    if (search == INVALID_HANDLE_VALUE) return {};
    do {
        std::string name = found.cFileName;
        // continue inside a do-while jumps to the condition, so FindNextFileA still moves on to
        // the next entry.
        if (name == "." || name == "..") continue;
        // Only nFileSizeLow is kept, so the size is the low 32 bits of the file's length.
        bool isFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        (isFolder ? folders : files).push_back({name, isFolder, found.nFileSizeLow});
    } while (FindNextFileA(search, &found));
    FindClose(search);
    folders.insert(folders.end(), files.begin(), files.end());
    return folders;
}
