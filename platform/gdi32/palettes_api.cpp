// Logical palettes, selecting them into device contexts and realizing them
// into the system palette of a palettized screen.
#include <atomic>
#include <cstring>

#include "draw_target.h"
#include "gdi32/objects/palettes.h"
#include "kernel32/entry_guard.h"
#include "palette_listener.h"

namespace vyx::gdi32 {
namespace {

// Atomic because it may be set on one thread while another realizes. The release store in
// SetSystemPaletteListener pairs with the acquire load in RealizePalette.
std::atomic<SystemPaletteListener> g_listener{nullptr};

}  // namespace

void SetSystemPaletteListener(SystemPaletteListener listener) {
    // A later call replaces the listener, and null stops the notifications.
    g_listener.store(listener, std::memory_order_release);
}

}  // namespace vyx::gdi32

namespace gdi32 = vyx::gdi32;

HPALETTE WINAPI CreatePalette(const LOGPALETTE* palette) try {
    // Only version 0x300 logical palettes with at least one entry are accepted. The entries are
    // copied, so the caller's LOGPALETTE may go afterwards.
    if (!palette || palette->palVersion != 0x300 || palette->palNumEntries == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    gdi32::PaletteData data;
    data.entries.assign(palette->palPalEntry, palette->palPalEntry + palette->palNumEntries);
    return reinterpret_cast<HPALETTE>(gdi32::AddObject(std::move(data)));
} catch (...) {
    return vyx::kernel32::Failed(HPALETTE(nullptr));
}

HPALETTE WINAPI CreateHalftonePalette(HDC) try {
    // The device context is ignored: HalftonePalette takes no arguments, so every halftone palette
    // gets the same entries.
    return reinterpret_cast<HPALETTE>(gdi32::AddObject(gdi32::PaletteData{gdi32::HalftonePalette()}));
} catch (...) {
    return vyx::kernel32::Failed(HPALETTE(nullptr));
}

HPALETTE WINAPI SelectPalette(HDC handle, HPALETTE palette, BOOL background) try {
    gdi32::DeviceContext dc;
    // If either the palette or the context is unknown, the call fails with ERROR_INVALID_HANDLE
    // and the context is left as it was.
    if (!gdi32::As<gdi32::PaletteData>(gdi32::FindObject(palette)) ||
        !gdi32::FindDeviceContext(handle, dc)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    HPALETTE old = dc.palette;
    dc.palette = palette;
    dc.paletteBackground = background != FALSE;
    // `dc` is a local filled by FindDeviceContext, so the selection and its background flag exist
    // only once written back.
    gdi32::UpdateDeviceContext(handle, dc);
    return old;
} catch (...) {
    return vyx::kernel32::Failed(HPALETTE(nullptr));
}

// Only a palettized screen has a system palette to change; elsewhere the
// colours are mapped when drawn and nothing changes.
UINT WINAPI RealizePalette(HDC handle) try {
    gdi32::DrawTarget target;
    if (!gdi32::TargetOf(handle, target)) return 0;
    auto palette = gdi32::FindObject(target.dc.palette);
    auto* data = gdi32::As<gdi32::PaletteData>(palette);
    // Nothing happens without a selected palette, on a screen that is not palettized, or for a
    // stock palette.
    if (!data || !target.screen.palette || palette->stock) return 0;
    UINT changed = gdi32::RealizeInto(target.screen.palette, data->entries, target.dc.paletteBackground);
    if (!changed) return 0;
    // The serial moves only when an entry actually changed, and before the listener hears of it.
    ++*target.screen.paletteSerial;
    auto listener = gdi32::g_listener.load(std::memory_order_acquire);
    if (listener) listener(target.dc.window);
    return changed;
} catch (...) {
    return vyx::kernel32::Failed(0u);
}

UINT WINAPI GetPaletteEntries(HPALETTE palette, UINT start, UINT count,
                              LPPALETTEENTRY entries) try {
    auto* data = gdi32::As<gdi32::PaletteData>(gdi32::FindObject(palette));
    if (!data) return 0;
    UINT size = static_cast<UINT>(data->entries.size());
    if (!entries) return size;
    if (start >= size) return 0;
    // Copying stops at the palette's end: with 16 entries, start 10 and count 20, it copies 6.
    UINT n = std::min(count, size - start);
    std::memcpy(entries, data->entries.data() + start, n * sizeof(PALETTEENTRY));
    return n;
} catch (...) {
    return vyx::kernel32::Failed(0u);
}

UINT WINAPI GetSystemPaletteEntries(HDC handle, UINT start, UINT count,
                                    LPPALETTEENTRY entries) try {
    gdi32::DrawTarget target;
    if (!gdi32::TargetOf(handle, target) || !target.screen.palette) return 0;
    if (!entries) return 256;
    // The system palette has 256 entries: start 250 with count 10 copies 6, and a start past 255
    // copies none.
    UINT n = start < 256 ? std::min(count, 256 - start) : 0;
    for (UINT i = 0; i < n; ++i) {
        const RGBQUAD& q = target.screen.palette[start + i];
        // RGBQUAD stores blue first, so each channel is moved by name; the flags are 0.
        entries[i] = {q.rgbRed, q.rgbGreen, q.rgbBlue, 0};
    }
    return n;
} catch (...) {
    return vyx::kernel32::Failed(0u);
}
