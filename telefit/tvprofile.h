// The TV profile: fixed desktop metrics and five fonts large enough to read
// on a television. Font sizes are in points; the fonts take everything else
// from the base font.
#pragma once

#include "win32.h"

struct TvFontSize {
    int points;
    LONG weight;
};

inline constexpr const char* kTvShellIconSize = "38";
inline constexpr int kTvIconHorzSpacing = 135;
inline constexpr int kTvIconVertSpacing = 110;
inline constexpr int kTvIconTitleWrap = 1;
inline constexpr int kTvCaptionHeight = 30;
inline constexpr int kTvSmCaptionHeight = 30;
inline constexpr int kTvMenuHeight = 25;
inline constexpr TvFontSize kTvIconFont{15, FW_NORMAL};
inline constexpr TvFontSize kTvCaptionFont{16, FW_BOLD};
inline constexpr TvFontSize kTvSmCaptionFont{16, FW_BOLD};
inline constexpr TvFontSize kTvMenuFont{14, FW_BOLD};
inline constexpr TvFontSize kTvMessageFont{12, FW_NORMAL};

// The logical-font height of `points` on a device of `dpi` dots per inch.
LONG TvFontHeight(int points, int dpi);
// Whether `font` has the size's height and weight.
bool HasTvSize(const LOGFONTA& font, TvFontSize size, int dpi);
// The base font at the size. Its width is 0, so that the face keeps its
// proportions at the new height.
LOGFONTA TvFont(const LOGFONTA& base, TvFontSize size, int dpi);
// The first logical font the display enumerates for the first family present
// of "MS Sans Serif", "Tahoma", "Verdana"; false when none is.
bool FindBaseFont(HDC display, LOGFONTA& base);
