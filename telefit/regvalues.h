// Telefit's four registry functions. Each takes the value's name, the value,
// a sub-key (one trailing backslash is dropped) and a root (null: the local
// machine), and returns 1 on success and 0 on failure.
#pragma once

#include "win32.h"

inline constexpr const char* kOrvaneKey = "SOFTWARE\\Vyx\\Orvane";
inline constexpr const char* kTvFontKey = "SOFTWARE\\Vyx\\Orvane\\TVFONT";
inline constexpr const char* kWindowMetricsKey = "Control Panel\\Desktop\\WindowMetrics";
inline constexpr const char* kAppearanceKey = "Control Panel\\Appearance";
inline constexpr const char* kShellIconSize = "Shell Icon Size";

// A text value of at most size - 1 bytes, always terminated: stored texts
// carry no terminator of their own. A longer value fails and leaves `text`
// empty.
int RegReadText(LPCSTR name, LPSTR text, DWORD size, LPCSTR subKey, HKEY root = nullptr);
int RegReadNumber(LPCSTR name, DWORD* value, LPCSTR subKey, HKEY root = nullptr);
// Both open the key with full access, or create it when it cannot be opened.
// A text is stored without its terminator.
int RegWriteText(LPCSTR name, LPCSTR text, LPCSTR subKey, HKEY root = nullptr);
int RegWriteNumber(LPCSTR name, DWORD value, LPCSTR subKey, HKEY root = nullptr);
