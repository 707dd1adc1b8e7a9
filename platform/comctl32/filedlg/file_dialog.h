// The file-open dialog's state and its parts: the folder listing, the
// dialog's template and procedure, and what GetOpenFileNameA hands back.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "user32/dialogs/dialog_internal.h"
#include "win32.h"

namespace vyx::comctl32::filedlg {

// The classic open dialog's template number, kept for the record.
inline constexpr int kOpenTemplateId = 1536;

struct FileType {
    std::string label;
    std::string patterns;  // "*.exe;*.com"
};

struct FileDialog {
    OPENFILENAMEA* ofn = nullptr;
    std::vector<FileType> types;
    int type = 0;             // the chosen type
    std::string typed;        // a pattern typed into the name box, used instead of the type's
    std::string folder;       // "C:\WINDOWS", a drive's root as "C:\"
    std::string chosen;       // the full path, once OK went through
};

// folder.cpp
std::vector<FileType> ParseFilter(LPCSTR filter);
bool MatchesAny(const std::string& name, const std::string& patterns);
bool IsFolder(const std::string& path);
bool Exists(const std::string& path);
std::string Join(const std::string& folder, const std::string& name);
std::string Parent(const std::string& folder);
// Entries of `folder`: files matching `patterns`, or sub-folders.
std::vector<std::string> ListFolder(const std::string& folder, const std::string& patterns, bool folders);
// "c:" for every drive the machine has.
std::vector<std::string> Drives();

// template.cpp
user32::DialogTemplate OpenTemplate(const OPENFILENAMEA& ofn);

// dialog.cpp
INT_PTR CALLBACK FileDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace vyx::comctl32::filedlg
