/*
 * Saves a LOGFONTA to the registry below the TV font key and reads it back, one value per field.
 * Each value is named by the group followed by that field's suffix. Both directions walk the same
 * field table, so the table's order is the order in which values are written and read. Each entry
 * says whether its field is a LONG, a BYTE or the face name, and points at that member; numbers
 * are stored as REG_DWORD and the face as text.
 */
#include "fontvalues.h"

#include <cstdio>

#include "regvalues.h"

namespace {

// The one-byte fields are stored zero-extended and read back as their low byte.
enum class Field { Long, Byte, Face };

// Only the member pointer that matches `kind` is set and the other is null; a Face entry has both
// null and is handled apart from the member pointers.
struct FontField {
    const char* suffix;
    Field kind;
    LONG LOGFONTA::*longField;
    BYTE LOGFONTA::*byteField;
};

// In the order of writing and reading; "_OutPrecosion" is spelled as the
// saved values of earlier versions spell it.
const FontField kFields[] = {
    {"_Height", Field::Long, &LOGFONTA::lfHeight, nullptr},
    {"_Weight", Field::Long, &LOGFONTA::lfWeight, nullptr},
    {"_FaceName", Field::Face, nullptr, nullptr},
    {"_Width", Field::Long, &LOGFONTA::lfWidth, nullptr},
    {"_Escapement", Field::Long, &LOGFONTA::lfEscapement, nullptr},
    {"_Orientation", Field::Long, &LOGFONTA::lfOrientation, nullptr},
    {"_Italic", Field::Byte, nullptr, &LOGFONTA::lfItalic},
    {"_Underline", Field::Byte, nullptr, &LOGFONTA::lfUnderline},
    {"_StrikeOut", Field::Byte, nullptr, &LOGFONTA::lfStrikeOut},
    {"_CharSet", Field::Byte, nullptr, &LOGFONTA::lfCharSet},
    {"_OutPrecosion", Field::Byte, nullptr, &LOGFONTA::lfOutPrecision},
    {"_ClipPrecision", Field::Byte, nullptr, &LOGFONTA::lfClipPrecision},
    {"_Quality", Field::Byte, nullptr, &LOGFONTA::lfQuality},
    {"_PitchAndFamily", Field::Byte, nullptr, &LOGFONTA::lfPitchAndFamily},
};

// snprintf cuts a group plus suffix longer than 63 characters to fit and keeps it terminated.
struct ValueName {
    char text[64];
    ValueName(LPCSTR group, LPCSTR suffix) { std::snprintf(text, sizeof text, "%s%s", group, suffix); }
};

}  // namespace

int SaveFontValues(LPCSTR group, const LOGFONTA& font) {
    int all = 1;
    for (const FontField& f : kFields) {
        ValueName name(group, f.suffix);
        int written = 0;
        if (f.kind == Field::Face) {
            // At most LF_FACESIZE characters are copied into a zeroed buffer one larger, so the
            // text ends with a terminator even when lfFaceName fills its whole array without one.
            char face[LF_FACESIZE + 1] = {};
            for (int i = 0; i < LF_FACESIZE && font.lfFaceName[i]; ++i) face[i] = font.lfFaceName[i];
            written = RegWriteText(name.text, face, kTvFontKey);
        } else if (f.kind == Field::Long) {
            // A negative field is stored as its two's-complement DWORD: a height of -12 becomes
            // 0xFFFFFFF4, and LONG(value) on load turns it back into -12.
            written = RegWriteNumber(name.text, DWORD(font.*f.longField), kTvFontKey);
        } else {
            written = RegWriteNumber(name.text, DWORD(font.*f.byteField), kTvFontKey);
        }
        // A failed write does not stop the loop; the remaining values are still tried, and only
        // the result reports the failure.
        if (!written) all = 0;
    }
    return all;
}

int LoadFontValues(LPCSTR group, LOGFONTA& font) {
    for (const FontField& f : kFields) {
        ValueName name(group, f.suffix);
        if (f.kind == Field::Face) {
            // Bounded by the field itself, which always ends with its terminator.
            if (!RegReadText(name.text, font.lfFaceName, LF_FACESIZE, kTvFontKey)) return 0;
            continue;
        }
        DWORD value = 0;
        // A missing value, or one that is not a four-byte REG_DWORD, stops the load here, and
        // earlier fields of `font` keep the values just read.
        if (!RegReadNumber(name.text, &value, kTvFontKey)) return 0;
        if (f.kind == Field::Long)
            font.*f.longField = LONG(value);
        else
            font.*f.byteField = BYTE(value & 0xFF);
    }
    return 1;
}
