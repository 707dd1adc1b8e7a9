// Fonts, text metrics and measuring text.
#include <cstring>
#include <utility>

#include "gdi32/objects/gdi_objects.h"
#include "gdi32/text/text_run.h"

#include "kernel32/entry_guard.h"

namespace gdi32 = vyx::gdi32;

HFONT WINAPI CreateFontIndirectA(const LOGFONTA* font) try {
    if (!font) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    gdi32::FontData data{*font};
    // The caller's copy may lack a terminator; forcing the last byte keeps every later read of the
    // face name within the array.
    data.logfont.lfFaceName[LF_FACESIZE - 1] = '\0';
    return reinterpret_cast<HFONT>(gdi32::AddObject(data));
} catch (...) {
    return vyx::kernel32::Failed(static_cast<HFONT>(nullptr));
}

HFONT WINAPI CreateFontA(int height, int width, int escapement, int orientation, int weight,
                         DWORD italic, DWORD underline, DWORD strikeOut, DWORD charSet,
                         DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                         DWORD pitchAndFamily, LPCSTR face) try {
    // The empty braces zero the face name, so the copy below, bounded to one less than the array,
    // always leaves a terminator.
    LOGFONTA font{height,
                  width,
                  escapement,
                  orientation,
                  weight,
                  BYTE(italic),
                  BYTE(underline),
                  BYTE(strikeOut),
                  BYTE(charSet),
                  BYTE(outPrecision),
                  BYTE(clipPrecision),
                  BYTE(quality),
                  BYTE(pitchAndFamily),
                  {}};
    if (face) std::strncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirectA(&font);
} catch (...) {
    return vyx::kernel32::Failed(static_cast<HFONT>(nullptr));
}

BOOL WINAPI GetTextMetricsA(HDC dc, LPTEXTMETRICA metrics) try {
    gdi32::DeviceContext context;
    // A null metrics pointer also reports an invalid handle rather than an invalid parameter.
    if (!metrics || !gdi32::FindDeviceContext(dc, context)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    *metrics = gdi32::FontOf(context)->Metrics();
    return TRUE;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

int WINAPI GetTextFaceA(HDC dc, int size, LPSTR face) try {
    gdi32::DeviceContext context;
    if (!gdi32::FindDeviceContext(dc, context)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    const std::string& name = gdi32::FontOf(context)->FaceName();
    // With no buffer, the answer is the size needed, terminator included.
    if (!face) return int(name.size()) + 1;
    if (size <= 0) return 0;
    // The name is cut to fit with its terminator, and the count returned leaves the terminator
    // out: "Arial" into a size of 4 gives "Ari" and 3.
    size_t n = std::min(name.size(), size_t(size - 1));
    std::memcpy(face, name.data(), n);
    face[n] = '\0';
    return int(n);
} catch (...) {
    return vyx::kernel32::Failed(0);
}

// The extent without a limit and without the per-character answers.
BOOL WINAPI GetTextExtentPoint32A(HDC dc, LPCSTR text, int count, LPSIZE size) try {
    // A negative limit makes every character count as fitting.
    return GetTextExtentExPointA(dc, text, count, -1, nullptr, nullptr, size);
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

BOOL WINAPI GetTextExtentExPointA(HDC dc, LPCSTR text, int count, int maxExtent, LPINT fit,
                                  LPINT extents, LPSIZE size) try {
    gdi32::DeviceContext context;
    // A zero count with null text passes, giving a width of 0 and the font's height.
    if (!size || count < 0 || (count && !text) || !gdi32::FindDeviceContext(dc, context)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    gdi32::TextRun run;
    gdi32::LayOut(context, text, count, nullptr, run);
    int at = 0, fitting = 0;
    // `byte` is the offset of character `i`'s first byte in the caller's text, so `fit` and
    // `extents` are counted in bytes, as the caller passed them.
    for (size_t i = 0, byte = 0; i < run.advances.size(); byte += run.text.bytes[i++]) {
        at += run.advances[i];
        // With advances 5, 13, 8 over bytes 1, 2, 1 and a limit of 20, `at` runs 5, 18, 26, so
        // `fit` becomes 1, then 3, and stays 3.
        if (at <= maxExtent || maxExtent < 0) fitting = int(byte + run.text.bytes[i]);
        if (!extents) continue;
        // Both bytes of a double-byte character get the same extent, so `extents` needs room for
        // `count` entries.
        for (int k = 0; k < run.text.bytes[i]; ++k) extents[byte + k] = at;
    }
    if (fit) *fit = fitting;
    size->cx = run.width;
    // The height is the font's cell height, whatever the text holds.
    size->cy = run.font->Metrics().tmHeight;
    return TRUE;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

UINT WINAPI SetTextAlign(HDC dc, UINT align) try {
    gdi32::DeviceContext context;
    if (!gdi32::FindDeviceContext(dc, context)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return GDI_ERROR;
    }
    // `context` is a copy of the table's entry, so the new alignment only takes effect once it is
    // written back.
    UINT old = std::exchange(context.textAlign, align);
    gdi32::UpdateDeviceContext(dc, context);
    return old;
} catch (...) {
    return vyx::kernel32::Failed(UINT(GDI_ERROR));
}

UINT WINAPI GetTextAlign(HDC dc) try {
    gdi32::DeviceContext context;
    if (!gdi32::FindDeviceContext(dc, context)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return GDI_ERROR;
    }
    return context.textAlign;
} catch (...) {
    return vyx::kernel32::Failed(UINT(GDI_ERROR));
}
