// The desktop's non-client and icon metrics: the machine's defaults at its
// dots per inch, over which the current user's stored values lie.
//
//   HKEY_CURRENT_USER\Control Panel\Desktop\WindowMetrics
//     "CaptionHeight" = "-270"      sizes: negative twips (1/1440 inch) as text
//     "IconTitleWrap" = "1"         a flag: "0" or "1"
//     "CaptionFont"   = LOGFONTA    fonts: the 60-byte record, binary
//
// A value that is missing or malformed leaves the default. Each process
// keeps what it read until the machine-wide count of registry changes moves,
// so a change stored by another process is seen at once.
#pragma once

#include "win32.h"

namespace vyx::user32 {

struct DesktopMetrics {
    NONCLIENTMETRICSA nonClient;
    ICONMETRICSA icon;
};

// The metrics in force for this process.
DesktopMetrics CurrentDesktopMetrics();
// Stores the metrics for the current user; false when the registry refused.
bool StoreDesktopMetrics(const DesktopMetrics& metrics);
// Holds the metrics for this process alone, until the next stored change.
void HoldDesktopMetrics(const DesktopMetrics& metrics);

// Heights of the bars the platform draws, in pixels, the line below included.
int CaptionBarHeight(bool small);
int MenuBarHeight();

}  // namespace vyx::user32
