/*
 * Switches the desktop between the user's metrics and the TV profile through
 * SystemParametersInfoA, keeping the user's values as registry values under kTvFontKey.
 * ApplyTvMetrics checks the TV profile is not already in force and saves the current values. It
 * then finds a base font and sets the Shell Icon Size text, the icon metrics and the non-client
 * metrics. RestoreDesktopMetrics reads everything saved into a SavedDesktop that starts from the
 * current metrics, and applies only when every font group loaded. Because the active test compares
 * the five fonts' heights and weights at the display dpi, repeated calls of either function do
 * nothing.
 */
#include "tvmetrics.h"

#include "fontvalues.h"
#include "handles.h"
#include "regvalues.h"
#include "tvprofile.h"
#include "win32.h"

namespace {

// Room for the Shell Icon Size text, terminator included.
constexpr DWORD kShellIconSizeRoom = 512;
// Writes the change to the user profile and broadcasts it to running windows.
constexpr UINT kUpdateAndTell = SPIF_UPDATEINIFILE | SPIF_SENDCHANGE;

// Dots per logical inch in y of the display; 0 when it cannot be asked.
int DisplayDpi() {
    UniqueDC display(CreateDCA("Display", nullptr, nullptr, nullptr));
    // A result of 0 makes IsTvMetricsActive answer "not active".
    return display ? GetDeviceCaps(display.get(), LOGPIXELSY) : 0;
}

bool GetIconMetrics(ICONMETRICSA& icon) {
    icon = {};
    icon.cbSize = sizeof icon;
    return SystemParametersInfoA(SPI_GETICONMETRICS, sizeof icon, &icon, 0) != FALSE;
}

bool GetNonClientMetrics(NONCLIENTMETRICSA& nonClient) {
    nonClient = {};
    nonClient.cbSize = sizeof nonClient;
    return SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof nonClient, &nonClient, 0) != FALSE;
}

// The value is left untouched when the read fails, which is how an unreadable saved height or
// spacing keeps its current value.
void ReadSavedInt(LPCSTR name, int& value) {
    DWORD saved = 0;
    if (RegReadNumber(name, &saved, kTvFontKey)) value = int(saved);
}

// Negative ints round-trip through the DWORD: -1 is stored as 0xFFFFFFFF and read back as -1.
int WriteSavedInt(LPCSTR name, int value) { return RegWriteNumber(name, DWORD(value), kTvFontKey); }

// What a restore puts back, read whole before any of it is applied.
struct SavedDesktop {
    // Zeroed, so a saved text that cannot be read stays empty and PutBackShellIconSize removes the
    // user's value.
    char shellIconSize[kShellIconSizeRoom] = {};
    ICONMETRICSA icon;
    NONCLIENTMETRICSA nonClient;
};

bool ReadSavedDesktop(SavedDesktop& saved) {
    // Starting from the live metrics keeps every field that is not saved, such as the scroll width
    // and the status font.
    if (!GetIconMetrics(saved.icon) || !GetNonClientMetrics(saved.nonClient)) return false;
    RegReadText(kShellIconSize, saved.shellIconSize, sizeof saved.shellIconSize, kTvFontKey);
    ReadSavedInt("IconHorzSpacing", saved.icon.iHorzSpacing);
    ReadSavedInt("IconVertSpacing", saved.icon.iVertSpacing);
    ReadSavedInt("IconTitleWrap", saved.icon.iTitleWrap);
    NONCLIENTMETRICSA& n = saved.nonClient;
    ReadSavedInt("ActiveWndHeight", n.iCaptionHeight);
    ReadSavedInt("InactiveWndHeight", n.iSmCaptionHeight);
    ReadSavedInt("MenuWndHeight", n.iMenuHeight);
    // The && chain stops at the first font group that fails, and the false result stops the whole
    // restore.
    return LoadFontValues("IconFont", saved.icon.lfFont) &&
           LoadFontValues("CaptionFont", n.lfCaptionFont) &&
           LoadFontValues("SmCaptionFont", n.lfSmCaptionFont) &&
           LoadFontValues("MenuFont", n.lfMenuFont) && LoadFontValues("MessageFont", n.lfMessageFont);
}

void PutBackShellIconSize(const char* saved) {
    // An empty saved text means the user had no value, so the value is deleted instead of written
    // empty.
    if (saved[0]) {
        RegWriteText(kShellIconSize, saved, kWindowMetricsKey, HKEY_CURRENT_USER);
        return;
    }
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kWindowMetricsKey, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
        return;
    UniqueKey metrics(key);
    RegDeleteValueA(metrics.get(), kShellIconSize);
}

void DeleteAppearanceScheme() {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kAppearanceKey, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
        return;
    UniqueKey appearance(key);
    RegDeleteValueA(appearance.get(), "Current");
}

}  // namespace

int IsTvMetricsActive() {
    int dpi = DisplayDpi();
    ICONMETRICSA icon;
    NONCLIENTMETRICSA n;
    // Only height and weight are compared, never the face. At 96 dpi a caption of -21 and FW_BOLD
    // counts as TV.
    if (!dpi || !GetIconMetrics(icon) || !GetNonClientMetrics(n)) return 0;
    return HasTvSize(icon.lfFont, kTvIconFont, dpi) &&
           HasTvSize(n.lfCaptionFont, kTvCaptionFont, dpi) &&
           HasTvSize(n.lfSmCaptionFont, kTvSmCaptionFont, dpi) &&
           HasTvSize(n.lfMenuFont, kTvMenuFont, dpi) &&
           HasTvSize(n.lfMessageFont, kTvMessageFont, dpi);
}

int SaveDesktopMetrics() {
    ICONMETRICSA icon;
    NONCLIENTMETRICSA n;
    if (!GetIconMetrics(icon) || !GetNonClientMetrics(n)) return 0;
    char shellIconSize[kShellIconSizeRoom];
    RegReadText(kShellIconSize, shellIconSize, sizeof shellIconSize, kWindowMetricsKey,
                HKEY_CURRENT_USER);  // an absent value is saved as an empty text
    // Every write is attempted even after one fails; the result ANDs them all.
    int all = RegWriteText(kShellIconSize, shellIconSize, kTvFontKey);
    all &= WriteSavedInt("IconHorzSpacing", icon.iHorzSpacing);
    all &= WriteSavedInt("IconVertSpacing", icon.iVertSpacing);
    all &= WriteSavedInt("IconTitleWrap", icon.iTitleWrap);
    all &= SaveFontValues("IconFont", icon.lfFont);
    all &= WriteSavedInt("ActiveWndHeight", n.iCaptionHeight);
    all &= SaveFontValues("CaptionFont", n.lfCaptionFont);
    all &= WriteSavedInt("InactiveWndHeight", n.iSmCaptionHeight);
    all &= SaveFontValues("SmCaptionFont", n.lfSmCaptionFont);
    all &= WriteSavedInt("MenuWndHeight", n.iMenuHeight);
    all &= SaveFontValues("MenuFont", n.lfMenuFont);
    all &= SaveFontValues("MessageFont", n.lfMessageFont);
    return all;
}

void ApplyTvMetrics() {
    if (IsTvMetricsActive()) return;
    // Switching without the user's values saved would lose them for good.
    if (!SaveDesktopMetrics()) return;
    UniqueDC display(CreateDCA("Display", nullptr, nullptr, nullptr));
    if (!display) return;
    // The dpi comes from the same display DC that IsTvMetricsActive asks, so the new heights pass
    // its test.
    int dpi = GetDeviceCaps(display.get(), LOGPIXELSY);
    LOGFONTA base;
    // The base font is found before the scheme is deleted, so a machine without a base family
    // keeps everything but the save.
    if (!FindBaseFont(display.get(), base)) return;
    DeleteAppearanceScheme();

    ICONMETRICSA icon;
    if (!GetIconMetrics(icon)) return;
    RegWriteText(kShellIconSize, kTvShellIconSize, kWindowMetricsKey, HKEY_CURRENT_USER);
    icon.iHorzSpacing = kTvIconHorzSpacing;
    icon.iVertSpacing = kTvIconVertSpacing;
    icon.iTitleWrap = kTvIconTitleWrap;
    icon.lfFont = TvFont(base, kTvIconFont, dpi);
    SystemParametersInfoA(SPI_SETICONMETRICS, sizeof icon, &icon, kUpdateAndTell);

    NONCLIENTMETRICSA n;
    if (!GetNonClientMetrics(n)) return;
    n.iCaptionHeight = kTvCaptionHeight;
    n.lfCaptionFont = TvFont(base, kTvCaptionFont, dpi);
    n.iSmCaptionHeight = kTvSmCaptionHeight;
    n.lfSmCaptionFont = TvFont(base, kTvSmCaptionFont, dpi);
    n.iMenuHeight = kTvMenuHeight;
    n.lfMenuFont = TvFont(base, kTvMenuFont, dpi);
    n.lfMessageFont = TvFont(base, kTvMessageFont, dpi);
    SystemParametersInfoA(SPI_SETNONCLIENTMETRICS, sizeof n, &n, kUpdateAndTell);
}

// The restore runs only while the TV profile is in force, so a restore can never apply saved
// values over the user's own desktop.
void RestoreDesktopMetrics() {
    if (!IsTvMetricsActive()) return;
    UniqueDC display(CreateDCA("Display", nullptr, nullptr, nullptr));
    if (!display) return;
    SavedDesktop saved;
    // Nothing is written until every saved value has been read.
    if (!ReadSavedDesktop(saved)) return;
    PutBackShellIconSize(saved.shellIconSize);
    SystemParametersInfoA(SPI_SETICONMETRICS, sizeof saved.icon, &saved.icon, kUpdateAndTell);
    SystemParametersInfoA(SPI_SETNONCLIENTMETRICS, sizeof saved.nonClient, &saved.nonClient,
                          kUpdateAndTell);
}
