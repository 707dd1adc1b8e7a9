/*
 * Maps Windows face names to the font files that draw them, and picks the row a logical font gets
 * on a given machine. A row counts as present when it is flagged always present, when its code
 * page equals the machine's, or when the machine's font list names it. ChooseFace converts the
 * font's face name from the ANSI code page to UTF-8, matches it against present rows, and
 * otherwise falls back by pitch and family. PresentFaces lists the present rows for enumeration.
 */
#include "face_table.h"

#include <algorithm>

namespace vyx::gdi32 {
namespace {

// Every file name in the tables is relative to this folder, and FontFilePath joins the two.
constexpr const char* kFontFolder = "/usr/share/fonts/truetype/";

constexpr FaceFiles kSans{
    "liberation/LiberationSans-Regular.ttf", "liberation/LiberationSans-Bold.ttf",
    "liberation/LiberationSans-Italic.ttf", "liberation/LiberationSans-BoldItalic.ttf"};
constexpr FaceFiles kSerif{
    "liberation/LiberationSerif-Regular.ttf", "liberation/LiberationSerif-Bold.ttf",
    "liberation/LiberationSerif-Italic.ttf", "liberation/LiberationSerif-BoldItalic.ttf"};
constexpr FaceFiles kMono{
    "liberation/LiberationMono-Regular.ttf", "liberation/LiberationMono-Bold.ttf",
    "liberation/LiberationMono-Italic.ttf", "liberation/LiberationMono-BoldItalic.ttf"};
constexpr FaceFiles kWide{"dejavu/DejaVuSans.ttf", "dejavu/DejaVuSans-Bold.ttf",
                          "dejavu/DejaVuSans-Oblique.ttf", "dejavu/DejaVuSans-BoldOblique.ttf"};
constexpr FaceFiles kCondensed{
    "dejavu/DejaVuSansCondensed.ttf", "dejavu/DejaVuSansCondensed-Bold.ttf",
    "dejavu/DejaVuSansCondensed-Oblique.ttf", "dejavu/DejaVuSansCondensed-BoldOblique.ttf"};
// The system font is bold whatever the weight asked for.
constexpr FaceFiles kSystem{
    "dejavu/DejaVuSansCondensed-Bold.ttf", "dejavu/DejaVuSansCondensed-Bold.ttf",
    "dejavu/DejaVuSansCondensed-BoldOblique.ttf", "dejavu/DejaVuSansCondensed-BoldOblique.ttf"};
constexpr FaceFiles kTerminal{"dejavu/DejaVuSansMono.ttf", "dejavu/DejaVuSansMono-Bold.ttf",
                              "dejavu/DejaVuSansMono-Oblique.ttf",
                              "dejavu/DejaVuSansMono-BoldOblique.ttf"};
// This face has only a regular file, so its bold and italic are made from the regular outlines.
constexpr FaceFiles kCjk{"wqy/wqy-microhei.ttc", nullptr, nullptr, nullptr};

// Family sits in the high nibble and pitch in the low two bits, as in lfPitchAndFamily. ChooseFace
// and the engine read them back with the masks 0xF0 and 0x03.
constexpr BYTE kSwiss = FF_SWISS | VARIABLE_PITCH, kRoman = FF_ROMAN | VARIABLE_PITCH,
               kModern = FF_MODERN | FIXED_PITCH;

// Windows faces and the free faces that stand for them. The bitmap faces of
// the system (MS Sans Serif, System, Courier, Terminal) become outline faces
// of about their width.
constexpr FaceRow kFaces[] = {
    // The bitmap face has a 13-pixel cell for its 11-pixel (8-point) characters.
    {"MS Sans Serif", kSwiss, kSans, false, 0, 13.0 / 11},
    {"MS Shell Dlg", kSwiss, kSans, true, 0, 13.0 / 11},
    {"Microsoft Sans Serif", kSwiss, kSans, false, 0},
    {"Arial", kSwiss, kSans, false, 0},
    {"Helv", kSwiss, kSans, true, 0},
    {"Small Fonts", kSwiss, kSans, true, 0},
    {"Tahoma", kSwiss, kCondensed, false, 0},
    {"Verdana", kSwiss, kWide, false, 0},
    // The bitmap face has a 16-pixel cell for its 13-pixel characters.
    {"System", kSwiss, kSystem, true, 0, 16.0 / 13},
    {"Times New Roman", kRoman, kSerif, false, 0},
    {"MS Serif", kRoman, kSerif, false, 0},
    {"Courier New", kModern, kMono, false, 0},
    {"Courier", kModern, kMono, true, 0},
    {"Fixedsys", kModern, kTerminal, true, 0},
    {"Terminal", kModern, kTerminal, true, 0},
    // The dialog and UI faces of the Japanese, Chinese and Korean systems,
    // by their English and their own names.
    {"MS Gothic", kModern, kCjk, false, 932},
    {"MS PGothic", kSwiss, kCjk, false, 932},
    {"MS UI Gothic", kSwiss, kCjk, false, 932},
    {"\xEF\xBC\xAD\xEF\xBC\xB3 \xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF", kModern, kCjk,
     false, 932},
    {"\xEF\xBC\xAD\xEF\xBC\xB3 \xEF\xBC\xB0\xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF",
     kSwiss, kCjk, false, 932},
    {"SimSun", kModern, kCjk, false, 936},
    {"\xE5\xAE\x8B\xE4\xBD\x93", kModern, kCjk, false, 936},
    {"MingLiU", kModern, kCjk, false, 950},
    {"PMingLiU", kRoman, kCjk, false, 950},
    {"\xE7\xB4\xB0\xE6\x98\x8E\xE9\xAB\x94", kModern, kCjk, false, 950},
    {"\xE6\x96\xB0\xE7\xB4\xB0\xE6\x98\x8E\xE9\xAB\x94", kRoman, kCjk, false, 950},
    {"Gulim", kSwiss, kCjk, false, 949},
    {"Dotum", kSwiss, kCjk, false, 949},
    {"Batang", kRoman, kCjk, false, 949},
    {"\xEA\xB5\xB4\xEB\xA6\xBC", kSwiss, kCjk, false, 949},
    {"\xEB\x8F\x8B\xEC\x9B\x80", kSwiss, kCjk, false, 949},
    {"\xEB\xB0\x94\xED\x83\x95", kRoman, kCjk, false, 949},
};

// Only ASCII letters compare without regard to case. Other bytes, such as the UTF-8 bytes of the
// CJK names, must match exactly, and the lengths must be equal.
bool SameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

// The face name of a logical font in UTF-8 (it is stored in the ANSI code page).
std::string FaceNameUtf8(const LOGFONTA& font) {
    // lfFaceName need not be terminated within LF_FACESIZE, so the length is capped. An empty name
    // returns empty and matches no row.
    size_t length = 0;
    while (length < LF_FACESIZE && font.lfFaceName[length]) ++length;
    if (!length) return {};
    WCHAR wide[LF_FACESIZE];
    int n = MultiByteToWideChar(CP_ACP, 0, font.lfFaceName, int(length), wide, LF_FACESIZE);
    // Three UTF-8 bytes per UTF-16 unit is the most a BMP character needs. A failed conversion
    // yields an empty name.
    char utf8[LF_FACESIZE * 3];
    n = WideCharToMultiByte(CP_UTF8, 0, wide, n, utf8, sizeof utf8, nullptr, nullptr);
    return std::string(utf8, n > 0 ? n : 0);
}

// An exact, case-sensitive lookup, used only with names written in this file. An unknown name
// would get the first row.
const FaceRow& Named(std::string_view name) {
    for (const FaceRow& row : kFaces)
        if (name == row.windowsName) return row;
    return kFaces[0];
}

bool Present(const FaceRow& row, const std::vector<std::string>& installed, UINT codePage) {
    // The code-page rule makes the CJK faces present on machines of their own code page even when
    // the font list names none of them.
    if (row.alwaysPresent || (row.codePage && row.codePage == codePage)) return true;
    return std::any_of(installed.begin(), installed.end(),
                       [&](const std::string& name) { return SameName(name, row.windowsName); });
}

}  // namespace

const FaceRow& ChooseFace(const LOGFONTA& font, const std::vector<std::string>& installed,
                          UINT codePage) {
    std::string name = FaceNameUtf8(font);
    // The first row whose name matches and which is present wins. A name that matches an absent
    // row falls through to the family rules, as Tahoma does on a machine without it.
    for (const FaceRow& row : kFaces)
        if (SameName(name, row.windowsName) && Present(row, installed, codePage)) return row;
    BYTE family = font.lfPitchAndFamily & 0xF0;
    // Fixed pitch takes priority over the family bits, so FF_ROMAN | FIXED_PITCH still gives
    // Courier New. The rows returned here are used whether or not the machine lists them.
    if ((font.lfPitchAndFamily & 0x03) == FIXED_PITCH || family == FF_MODERN)
        return Named("Courier New");
    if (family == FF_ROMAN) return Named("Times New Roman");
    return Named("Arial");
}

std::vector<const FaceRow*> PresentFaces(const std::vector<std::string>& installed,
                                         UINT codePage) {
    std::vector<const FaceRow*> rows;
    for (const FaceRow& row : kFaces) {
        // The alias names are left out because they draw with the files of rows that are already
        // listed.
        bool alias = SameName(row.windowsName, "MS Shell Dlg") || SameName(row.windowsName, "Helv");
        if (!alias && Present(row, installed, codePage)) rows.push_back(&row);
    }
    return rows;
}

std::string Utf8ToAnsi(const char* utf8) {
    WCHAR wide[LF_FACESIZE];
    // The length of -1 converts the terminator too, so ansi arrives terminated. If either
    // conversion fails, the UTF-8 name is returned unchanged.
    int n = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, wide, LF_FACESIZE);
    char ansi[LF_FACESIZE * 2];
    n = n > 0 ? WideCharToMultiByte(CP_ACP, 0, wide, n, ansi, sizeof ansi, nullptr, nullptr) : 0;
    return n > 0 ? std::string(ansi) : std::string(utf8);
}

const FaceRow& FallbackFace() {
    // The engine opens this row's regular file for characters the chosen face lacks, and also when
    // no file of the chosen row can be opened.
    return Named("MS Gothic");
}

std::string FontFilePath(const char* file) {
    return std::string(kFontFolder) + file;
}

}  // namespace vyx::gdi32
