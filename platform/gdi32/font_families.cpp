// EnumFontFamiliesA over the faces present on the machine: those its font
// list names and the system's own. The bitmap faces of the system enumerate
// as raster fonts of one style, the others as outline fonts in four styles.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "gdi32/text/face_table.h"
#include "gdi32/text/font_engine.h"
#include "kernel32/entry_guard.h"
#include "machine/machine.h"
#include "win32.h"

namespace vyx::gdi32 {
namespace {

bool IsRaster(const FaceRow& row) {
    // Raster faces are matched by exact, case-sensitive name.
    for (const char* name : {"MS Sans Serif", "MS Serif", "Small Fonts", "System", "Courier",
                             "Fixedsys", "Terminal"})
        if (std::strcmp(row.windowsName, name) == 0) return true;
    return false;
}

void CopyName(BYTE* to, size_t size, const std::string& name) {
    std::memset(to, 0, size);
    // Zero-fills first and copies at most size - 1 bytes, so the result is always terminated; a
    // 40-byte name in a 32-byte field keeps 31.
    std::memcpy(to, name.data(), std::min(name.size(), size - 1));
}

struct Style {
    const char* name;
    LONG weight;
    BYTE italic;
    DWORD flags;
};

// One call for a face in one style; what the callback returned.
int Tell(const FaceRow& row, const Style& style, FONTENUMPROCA proc, LPARAM lParam) {
    bool raster = IsRaster(row);
    LOGFONTA asked{};
    asked.lfWeight = style.weight;
    asked.lfItalic = style.italic;
    std::string face = Utf8ToAnsi(row.windowsName);
    CopyName(reinterpret_cast<BYTE*>(asked.lfFaceName), LF_FACESIZE, face);
    // The face is realized at the style's weight and italic with no size asked, and its metrics
    // supply the height, width and charset reported back.
    std::shared_ptr<RealizedFont> realized = Realize(asked);
    const TEXTMETRICA& tm = realized->Metrics();
    ENUMLOGFONTA font{};
    font.elfLogFont = asked;
    font.elfLogFont.lfHeight = tm.tmHeight;
    font.elfLogFont.lfWidth = tm.tmAveCharWidth;
    font.elfLogFont.lfCharSet = tm.tmCharSet;
    font.elfLogFont.lfPitchAndFamily = row.pitchAndFamily;
    // A raster face or the Regular style gets the bare face name; "Arial" in Bold becomes "Arial
    // Bold".
    std::string full = raster || style.flags == NTM_REGULAR ? face : face + " " + style.name;
    CopyName(font.elfFullName, LF_FULLFACESIZE, full);
    CopyName(font.elfStyle, LF_FACESIZE, raster ? "" : style.name);
    NEWTEXTMETRICA metrics{};
    // NEWTEXTMETRICA begins with TEXTMETRICA's fields, so this fills its front before the ntm
    // fields are set.
    std::memcpy(&metrics, &tm, sizeof tm);
    metrics.ntmFlags = style.flags;
    metrics.ntmSizeEM = raster ? 0 : 2048;
    metrics.ntmCellHeight = UINT(tm.tmHeight);
    metrics.ntmAvgWidth = UINT(tm.tmAveCharWidth);
    return proc(&font.elfLogFont, reinterpret_cast<const TEXTMETRICA*>(&metrics),
                raster ? RASTER_FONTTYPE : TRUETYPE_FONTTYPE, lParam);
}

}  // namespace
}  // namespace vyx::gdi32

int WINAPI EnumFontFamiliesA(HDC, LPCSTR family, FONTENUMPROCA proc, LPARAM lParam) try {
    namespace gdi32 = vyx::gdi32;
    if (!proc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Regular comes first in kStyles, so a raster face, which stops after one style, is told only
    // in Regular.
    static const gdi32::Style kRegular{"Regular", FW_NORMAL, FALSE, NTM_REGULAR};
    static const gdi32::Style kStyles[] = {kRegular,
                                           {"Bold", FW_BOLD, FALSE, NTM_BOLD},
                                           {"Italic", FW_NORMAL, TRUE, NTM_ITALIC},
                                           {"Bold Italic", FW_BOLD, TRUE, NTM_BOLD | NTM_ITALIC}};
    const vyx::machine::Description& machine = vyx::machine::Current().Desc();
    // Starting at 1 makes an enumeration that calls the callback zero times return 1.
    int last = 1;
    for (const gdi32::FaceRow* row : gdi32::PresentFaces(machine.fonts, machine.codePage)) {
        if (!family) {
            // Without a family, each present face is told once in Regular, and a zero from the
            // callback stops the loop and is returned.
            if (!(last = gdi32::Tell(*row, kRegular, proc, lParam))) break;
            continue;
        }
        // With a family, only faces whose ANSI name matches case-insensitively are told, each in
        // all four styles, and a zero return ends the whole call at once.
        if (lstrcmpiA(gdi32::Utf8ToAnsi(row->windowsName).c_str(), family) != 0) continue;
        for (const gdi32::Style& style : kStyles) {
            if (!(last = gdi32::Tell(*row, style, proc, lParam))) return 0;
            if (gdi32::IsRaster(*row)) break;
        }
    }
    return last;
} catch (...) {
    return vyx::kernel32::Failed(0);
}
