/*
 * Turns a logical font into a RealizedFont drawn from a FreeType face. Realize builds a cache key
 * from the font, the machine's code page and its font list, picks a row with ChooseFace, and
 * constructs the font. The constructor opens the best file for the asked weight and slant, then
 * Measure fills the Windows text metrics and the pixel em sizes. GlyphsOf renders one-bit glyphs
 * on first request and keeps them per character, taking missing characters from the fallback face.
 * All FreeType work, including freeing fonts, runs under one process-wide lock.
 */
#include "font_engine.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <unordered_map>

#include "gdi32/text/face_table.h"
#include "machine/machine.h"

namespace vyx::gdi32 {
namespace {

constexpr int kDefaultCell = 16;  // the cell height of a logical font of height 0
constexpr size_t kMaxCachedFonts = 64;
constexpr FT_Fixed kItalicShear = 0x3800;  // about 12 degrees, for faces without italics

// FreeType's library and faces are not thread-safe: one lock for all text work.
std::mutex& EngineLock() {
    // The mutex is allocated and never freed, so it outlives static destructors that may still
    // free fonts at exit.
    static std::mutex* lock = new std::mutex;
    return *lock;
}

FT_Library Library() {
    // Initialized once, on first use. A failure leaves the library null, and every later OpenFace
    // then fails.
    static FT_Library library = [] {
        FT_Library made = nullptr;
        return FT_Init_FreeType(&made) ? nullptr : made;
    }();
    return library;
}

struct FaceCloser {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using FacePtr = std::unique_ptr<FT_FaceRec_, FaceCloser>;

FacePtr OpenFace(const char* file) {
    FT_Face face = nullptr;
    if (!file || !Library() || FT_New_Face(Library(), FontFilePath(file).c_str(), 0, &face))
        return nullptr;
    return FacePtr(face);
}

// Code pages not listed here give ANSI_CHARSET.
BYTE CharSetOfCodePage(UINT codePage) {
    switch (codePage) {
        case 874:
            return 222;
        case 932:
            return SHIFTJIS_CHARSET;
        case 936:
            return GB2312_CHARSET;
        case 949:
            return HANGUL_CHARSET;
        case 950:
            return CHINESEBIG5_CHARSET;
        case 1250:
            return 238;
        case 1251:
            return 204;
        case 1253:
            return 161;
        case 1254:
            return 162;
        case 1255:
            return 177;
        case 1256:
            return 178;
        case 1257:
            return 186;
        default:
            return ANSI_CHARSET;
    }
}

}  // namespace

struct RealizedFont::Engine {
    FacePtr face;      // null when no file of the face could be opened
    FacePtr fallback;  // for characters the face lacks; opened on first need
    bool fallbackTried = false;
    // Measure sets these before any glyph is sized or rendered.
    double em = 0, emX = 0;  // pixels per em, down and across
    bool emboldened = false, slanted = false;
    std::unordered_map<WCHAR, Glyph> glyphs;

    void Size(FT_Face f) const {
        // FreeType sizes are 26.6 fixed point, hence the factor of 64. At 72 dpi one point is one
        // pixel, so em is in pixels. A synthetic slant shears every later glyph of this face.
        FT_Set_Char_Size(f, std::lround(emX * 64), std::lround(em * 64), 72, 72);
        if (!slanted) return;
        FT_Matrix shear{0x10000, kItalicShear, 0, 0x10000};
        FT_Set_Transform(f, &shear, nullptr);
    }

    FT_Face Fallback() {
        // The fallback is opened at most once; a failure is remembered, so later misses do not
        // retry.
        if (!fallbackTried) {
            fallbackTried = true;
            fallback = OpenFace(FallbackFace().files.regular);
            if (fallback) Size(fallback.get());
        }
        return fallback.get();
    }

    Glyph Render(FT_Face f, FT_UInt index) const {
        Glyph g;
        // A glyph that fails to load or render keeps the defaults of Glyph.
        if (FT_Load_Glyph(f, index, FT_LOAD_TARGET_MONO)) return g;
        FT_GlyphSlot slot = f->glyph;
        if (emboldened && slot->format == FT_GLYPH_FORMAT_OUTLINE)
            FT_Outline_EmboldenXY(&slot->outline, 64, 0);
        // Adding 32 before the shift rounds the 26.6 advance to the nearest pixel.
        g.advance = int((slot->advance.x + 32) >> 6) + (emboldened ? 1 : 0);
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO)) return g;
        const FT_Bitmap& b = slot->bitmap;
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        g.width = int(b.width);
        g.height = int(b.rows);
        g.ink.resize(size_t(g.width) * g.height);
        for (int y = 0; y < g.height; ++y) {
            const unsigned char* row = b.buffer + ptrdiff_t(y) * b.pitch;
            for (int x = 0; x < g.width; ++x)
                g.ink[size_t(y) * g.width + x] = (row[x >> 3] >> (7 - (x & 7))) & 1;
        }
        return g;
    }

    const Glyph& Get(WCHAR c) {
        auto it = glyphs.find(c);
        if (it != glyphs.end()) return it->second;
        Glyph g;
        if (face) {
            FT_Face from = face.get();
            FT_UInt index = FT_Get_Char_Index(from, c);
            // Only non-ASCII characters try the fallback, and only when the fallback has them.
            // Otherwise index 0 renders the face's missing-character glyph.
            if (!index && c >= 0x80 && Fallback()) {
                if (FT_UInt other = FT_Get_Char_Index(Fallback(), c)) {
                    from = Fallback();
                    index = other;
                }
            }
            g = Render(from, index);
        } else {
            // Without any face, a character gets half an em of advance and no ink.
            g.advance = int(std::lround(emX / 2));
        }
        // unordered_map keeps element references valid across rehashing, so the pointers GlyphsOf
        // hands out stay good while the engine lives.
        return glyphs.emplace(c, std::move(g)).first->second;
    }
};

RealizedFont::RealizedFont(const LOGFONTA& font, const FaceRow& row, UINT codePage)
    : engine_(std::make_unique<Engine>()), faceName_(Utf8ToAnsi(row.windowsName)) {
    // A zero or negative weight means normal; FW_SEMIBOLD and above counts as bold.
    int weight = font.lfWeight > 0 ? int(font.lfWeight) : FW_NORMAL;
    bool bold = weight >= FW_SEMIBOLD, italic = font.lfItalic != 0;
    const char* styled = bold && italic ? row.files.boldItalic
                         : bold         ? row.files.bold
                         : italic       ? row.files.italic
                                        : row.files.regular;
    engine_->face = OpenFace(styled);
    if (!engine_->face) {
        styled = nullptr;  // the outlines are made bold or slanted instead
        engine_->face = OpenFace(row.files.regular);
    }
    // As a last resort, the fallback face's regular file is opened.
    if (!engine_->face) engine_->face = OpenFace(FallbackFace().files.regular);
    // Synthesis applies only when the styled file was not used. A request that is neither bold nor
    // italic never synthesizes.
    engine_->emboldened = bold && !styled;
    engine_->slanted = italic && !styled;
    // Measure must run before Size, because Size reads the em sizes Measure stores.
    Measure(font, row, codePage);
    // A real bold file reports at least FW_BOLD, while synthesized bold reports the weight asked
    // for.
    metrics_.tmWeight = bold && styled ? std::max(weight, int(FW_BOLD)) : weight;
    if (engine_->face) engine_->Size(engine_->face.get());
}

RealizedFont::~RealizedFont() {
    // Faces are freed under the lock because FreeType objects are not thread-safe.
    std::lock_guard<std::mutex> guard(EngineLock());
    engine_.reset();
}

// Windows' figures for an outline face: ascent and descent from the face's
// Windows metrics, scaled to the size asked for.
void RealizedFont::Measure(const LOGFONTA& font, const FaceRow& row, UINT codePage) {
    FT_Face f = engine_->face.get();
    double upem = f ? f->units_per_EM : 2048;
    auto* os2 = f ? static_cast<TT_OS2*>(FT_Get_Sfnt_Table(f, FT_SFNT_OS2)) : nullptr;
    auto* hhea = f ? static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(f, FT_SFNT_HHEA)) : nullptr;
    double winAscent = os2 && os2->usWinAscent ? os2->usWinAscent : f ? f->ascender : upem * 0.9;
    double winDescent = os2 && os2->usWinDescent ? os2->usWinDescent
                        : f                      ? -f->descender
                                                 : upem * 0.2;
    double avg = os2 && os2->xAvgCharWidth > 0 ? os2->xAvgCharWidth : upem / 2;
    double cellPerEm = row.cellPerEm > 0 ? row.cellPerEm : (winAscent + winDescent) / upem;
    // lfHeight above 0 asks for the cell, 0 for the default cell of 16, and below 0 for the em.
    // For example, System at 16 with its 16/13 ratio gets a 13-pixel em and 3 pixels of internal
    // leading.
    LONG cell = font.lfHeight > 0 ? font.lfHeight : font.lfHeight == 0 ? kDefaultCell : 0;
    double em = cell ? cell / cellPerEm : -double(font.lfHeight);
    if (!cell) cell = std::lround(em * cellPerEm);
    // A positive lfWidth scales the face horizontally so that its average width comes out at
    // lfWidth pixels.
    double emX = font.lfWidth > 0 ? font.lfWidth * upem / avg : em;
    engine_->em = em;
    engine_->emX = emX;

    TEXTMETRICA& tm = metrics_;
    // Ascent takes the face's share of the cell and descent takes the rest, so the two always sum
    // to the cell.
    tm.tmAscent = std::lround(cell * winAscent / (winAscent + winDescent));
    tm.tmDescent = cell - tm.tmAscent;
    tm.tmHeight = cell;
    tm.tmInternalLeading = std::max<LONG>(0, tm.tmHeight - std::lround(em));
    if (hhea) {
        // The gap is the line gap minus however much the Windows ascent and descent exceed the
        // hhea extent, clamped at zero.
        double gap =
            hhea->Line_Gap - ((winAscent + winDescent) - (hhea->Ascender - hhea->Descender));
        tm.tmExternalLeading = std::max<LONG>(0, std::lround(gap * em / upem));
    }
    tm.tmAveCharWidth = std::max<LONG>(1, std::lround(avg * emX / upem));
    tm.tmMaxCharWidth = f ? std::lround(f->max_advance_width * emX / upem) : tm.tmAveCharWidth * 2;
    tm.tmDigitizedAspectX = tm.tmDigitizedAspectY = 96;
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFF;
    tm.tmDefaultChar = 0x1F;
    tm.tmBreakChar = 0x20;
    tm.tmItalic = font.lfItalic ? 1 : 0;
    tm.tmUnderlined = font.lfUnderline ? 1 : 0;
    tm.tmStruckOut = font.lfStrikeOut ? 1 : 0;
    bool fixed = (f && FT_IS_FIXED_WIDTH(f)) || (row.pitchAndFamily & 0x03) == FIXED_PITCH;
    tm.tmPitchAndFamily = BYTE((row.pitchAndFamily & 0xF0) | TMPF_TRUETYPE | TMPF_VECTOR |
                               (fixed ? 0 : TMPF_FIXED_PITCH));
    // DEFAULT_CHARSET resolves to the charset of the machine's code page.
    tm.tmCharSet = font.lfCharSet == DEFAULT_CHARSET ? CharSetOfCodePage(codePage) : font.lfCharSet;

    auto scaled = [&](double units) { return int(std::lround(units * em / upem)); };
    if (f) {
        // FreeType gives the underline position as negative below the baseline, so it is negated
        // here, while the strike offset is stored negated. Each offset and thickness is at least
        // one pixel.
        lines_.underlineOffset = std::max(1, scaled(-f->underline_position));
        lines_.underlineThickness = std::max(1, scaled(f->underline_thickness));
    }
    if (os2) {
        lines_.strikeOffset = -std::max(1, scaled(os2->yStrikeoutPosition));
        lines_.strikeThickness = std::max(1, scaled(os2->yStrikeoutSize));
    }
}

void RealizedFont::GlyphsOf(const WCHAR* chars, size_t count, std::vector<const Glyph*>& out) {
    // out receives pointers into the glyph cache, with any missing glyphs rendered under the lock.
    std::lock_guard<std::mutex> guard(EngineLock());
    out.clear();
    out.reserve(count);
    for (size_t i = 0; i < count; ++i) out.push_back(&engine_->Get(chars[i]));
}

std::shared_ptr<RealizedFont> Realize(const LOGFONTA& font) {
    const machine::Description& machine = machine::Current().Desc();
    LOGFONTA plain = font;
    // The bytes after the name's terminator, and the last byte, are zeroed, so fonts that differ
    // only in leftover bytes share one key.
    size_t nameLength = strnlen(plain.lfFaceName, LF_FACESIZE - 1);
    std::fill(plain.lfFaceName + nameLength, plain.lfFaceName + LF_FACESIZE, '\0');
    // The code page and font list join the raw structure in the key, because ChooseFace depends on
    // both.
    std::string key(reinterpret_cast<const char*>(&plain), sizeof plain);
    key += std::to_string(machine.codePage);
    for (const std::string& name : machine.fonts) key += '\n' + name;

    static auto* cache = new std::map<std::string, std::shared_ptr<RealizedFont>>;
    std::map<std::string, std::shared_ptr<RealizedFont>> dropped;  // freed after the lock
    std::lock_guard<std::mutex> guard(EngineLock());
    auto it = cache->find(key);
    if (it != cache->end()) return it->second;
    // At 64 entries the whole cache is emptied into dropped. Because dropped is declared before
    // the guard, it is destroyed after the lock is released. That order matters: each RealizedFont
    // destructor takes the same non-recursive lock.
    if (cache->size() >= kMaxCachedFonts) dropped.swap(*cache);  // holders keep theirs alive
    // The row is chosen and the font built under the lock, so the FreeType calls in the
    // constructor are serialized.
    const FaceRow& row = ChooseFace(plain, machine.fonts, machine.codePage);
    auto made = std::make_shared<RealizedFont>(plain, row, machine.codePage);
    cache->emplace(std::move(key), made);
    return made;
}

}  // namespace vyx::gdi32
