// Resource and control identifiers of the Display properties. The controls
// that other programs look the pages up by keep the numbers those programs
// know: the Background page's preview and lists, the Settings page's groups,
// colour list, resolution slider, monitor area and Advanced button.
#pragma once

// Page templates.
constexpr int IDD_BACKGROUND = 100;       // list boxes (95, 98)
constexpr int IDD_BACKGROUND_LIST = 101;  // list view (Me, 2000)
constexpr int IDD_SCREENSAVER = 102;
constexpr int IDD_APPEARANCE = 103;
constexpr int IDD_SETTINGS = 104;
constexpr int IDD_EFFECTS = 105;
constexpr int IDD_GENERAL = 106;          // first page of the adapter's sheet

// Strings.
constexpr int IDS_DISPLAY = 1;             // the sheet's caption
constexpr int IDS_MONITOR_ON = 2;          // "%d. Monitor on %s"
constexpr int IDS_PIXELS = 3;              // "%d by %d pixels"
constexpr int IDS_COLOURS_16 = 4;
constexpr int IDS_COLOURS_256 = 5;
constexpr int IDS_COLOURS_HIGH = 6;
constexpr int IDS_COLOURS_TRUE24 = 7;
constexpr int IDS_COLOURS_TRUE32 = 8;
constexpr int IDS_NO_MODE = 9;

// Background.
constexpr int IDC_PATTERNS = 1100;
constexpr int IDC_WALLPAPERS = 1101;
constexpr int IDC_BACKGROUND_PREVIEW = 1108;

// Settings.
constexpr int IDC_DISPLAY_NAME = 1206;     // "1. Monitor on ..." (older pages' text)
constexpr int IDC_COLOURS_GROUP = 1217;
constexpr int IDC_AREA_GROUP = 1218;
constexpr int IDC_MONITOR_AREA = 1800;
constexpr int IDC_ADVANCED = 1802;
constexpr int IDC_PIXELS = 1803;
constexpr int IDC_EXTEND = 1805;
constexpr int IDC_COLOURS = 1807;
constexpr int IDC_RESOLUTION = 1808;

// Adapter sheet's general page.
constexpr int IDC_ADAPTER_NAME = 1900;
constexpr int IDC_ADAPTER_DEVICE = 1901;
