// The desktop shortcuts of TV projects: one file "<name>.lnk" each in the
// desktop folder of the Windows directory, made through the shell-link
// object, and removed unless another project lists a shortcut of that name.
#pragma once

#include "win32.h"

inline constexpr int kMaxShortcuts = 10;
inline constexpr DWORD kTargetRoom = 128;  // a target path of up to 127 characters
inline constexpr DWORD kNameRoom = 64;     // a shortcut name of up to 63 characters
inline constexpr DWORD kProjectRoom = 63;  // a project name of up to 62 characters

typedef char ShortcutTarget[kTargetRoom];
typedef char ShortcutName[kNameRoom];

// A name that stays a file in the desktop folder: not empty, no path
// separator or drive, not only dots, none of the characters a file name
// cannot hold.
bool IsSafeShortcutName(LPCSTR name);
// The shortcut file of `name`; 0 when the name is not safe or the path does
// not fit.
int ShortcutFilePath(LPCSTR name, LPSTR path, DWORD size);

// Entries whose name is not safe are skipped; errors are not reported.
void CreateDesktopShortcuts(int count, const ShortcutTarget* targets, const ShortcutName* names);
void RemoveDesktopShortcuts(int count, const ShortcutName* names);
// 1 when a project other than the active one lists a shortcut named `name`
// (ignoring case).
int ShortcutUsedByOtherProject(LPCSTR name);
