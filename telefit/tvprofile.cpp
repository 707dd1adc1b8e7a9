/*
 * Turns the TV profile's point sizes into logical-font heights at a dpi, checks fonts against
 * them, and builds each TV font from a base font. The base font is the first one enumerated from
 * three families, tried in order.
 */
#include "tvprofile.h"

#include <initializer_list>

#include "win32.h"

// MulDiv rounds to nearest: 16 pt at 120 dpi is -27.
LONG TvFontHeight(int points, int dpi) { return -MulDiv(points, dpi, 72); }

bool HasTvSize(const LOGFONTA& font, TvFontSize size, int dpi) {
    return font.lfHeight == TvFontHeight(size.points, dpi) && font.lfWeight == size.weight;
}

LOGFONTA TvFont(const LOGFONTA& base, TvFontSize size, int dpi) {
    LOGFONTA font = base;
    font.lfHeight = TvFontHeight(size.points, dpi);
    font.lfWidth = 0;
    font.lfWeight = size.weight;
    return font;
}

namespace {

// Returning 0 ends the enumeration after the first font. Forcing the last face-name byte to NUL
// keeps the name terminated.
int CALLBACK TakeFirstFont(const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM found) {
    *reinterpret_cast<LOGFONTA*>(found) = *font;
    reinterpret_cast<LOGFONTA*>(found)->lfFaceName[LF_FACESIZE - 1] = '\0';
    return 0;
}

}  // namespace

bool FindBaseFont(HDC display, LOGFONTA& base) {
    for (const char* family : {"MS Sans Serif", "Tahoma", "Verdana"}) {
        LOGFONTA found{};
        EnumFontFamiliesA(display, family, TakeFirstFont, reinterpret_cast<LPARAM>(&found));
        // An empty face name means the enumeration found nothing for this family.
        if (found.lfFaceName[0]) {
            base = found;
            return true;
        }
    }
    return false;
}
