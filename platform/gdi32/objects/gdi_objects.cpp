/*
 * Keeps the process-wide table of GDI objects: a mutex-guarded map from handle values to shared
 * GdiObject records, plus the stock objects made once when the table is first used. AddObject,
 * FindObject, RemoveObject and CountSelection each lock the table. FindObject hands out a
 * shared_ptr, so an object a caller holds outlives its removal from the map. Selection counts and
 * the stock flag decide whether RemoveObject may erase an object.
 */
#include "gdi32/objects/gdi_objects.h"

#include <cstring>
#include <map>
#include <mutex>

#include "gdi32/objects/palettes.h"
#include "gdi32/objects/system_colors.h"
#include "gdi32/screen/screen.h"

namespace vyx::gdi32 {
namespace {

constexpr int kStockCount = 20;
// MakeBitmap refuses any bitmap whose pixel buffer would exceed 1 GiB.
constexpr size_t kMaxBitmapBytes = size_t(1) << 30;

struct Table {
    std::mutex mutex;
    uintptr_t next = 0x40000000;  // apart from device context handles
    std::map<uintptr_t, std::shared_ptr<GdiObject>> objects;
    HGDIOBJ stock[kStockCount] = {};
    HGDIOBJ colorBrushes[kSystemColorCount] = {};
    HGDIOBJ defaultBitmap = nullptr;

    // The caller must hold the mutex, except while the table is being built.
    HGDIOBJ AddLocked(ObjectData data, bool stock) {
        uintptr_t handle = next;
        // Handles step by 4 and next only increases, so a deleted handle's value is not handed out
        // again.
        next += 4;
        auto object = std::make_shared<GdiObject>(std::move(data));
        object->stock = stock;
        objects.emplace(handle, object);
        return reinterpret_cast<HGDIOBJ>(handle);
    }
};

// The stock fonts: the system's bitmap faces at their usual sizes.
void MakeStockFonts(Table& t) {
    constexpr BYTE kFixed = FIXED_PITCH | FF_MODERN, kVariable = VARIABLE_PITCH | FF_SWISS;
    struct Stock {
        int index;
        LONG height, weight;
        BYTE charSet, pitchAndFamily;
        const char* face;
    } fonts[] = {
        {OEM_FIXED_FONT, 12, FW_NORMAL, OEM_CHARSET, kFixed, "Terminal"},
        {ANSI_FIXED_FONT, 12, FW_NORMAL, ANSI_CHARSET, kFixed, "Courier"},
        {ANSI_VAR_FONT, 12, FW_NORMAL, ANSI_CHARSET, kVariable, "MS Sans Serif"},
        {SYSTEM_FONT, 16, FW_BOLD, DEFAULT_CHARSET, kVariable, "System"},
        {DEVICE_DEFAULT_FONT, 16, FW_BOLD, DEFAULT_CHARSET, kVariable, "System"},
        {SYSTEM_FIXED_FONT, 15, FW_NORMAL, DEFAULT_CHARSET, kFixed, "Fixedsys"},
        {DEFAULT_GUI_FONT, -11, FW_NORMAL, DEFAULT_CHARSET, kVariable, "MS Sans Serif"},
    };
    for (const Stock& f : fonts) {
        FontData font;
        font.logfont.lfHeight = f.height;
        font.logfont.lfWeight = f.weight;
        font.logfont.lfCharSet = f.charSet;
        font.logfont.lfPitchAndFamily = f.pitchAndFamily;
        // Copying at most LF_FACESIZE - 1 characters leaves the last byte of the zeroed LOGFONTA
        // as the terminator.
        std::strncpy(font.logfont.lfFaceName, f.face, LF_FACESIZE - 1);
        t.stock[f.index] = t.AddLocked(std::move(font), true);
    }
}

void MakeStock(Table& t) {
    const COLORREF greys[] = {RGB(255, 255, 255), RGB(192, 192, 192), RGB(128, 128, 128),
                              RGB(64, 64, 64), RGB(0, 0, 0)};
    // The brush indices run from WHITE_BRUSH (0) to BLACK_BRUSH (4), matching the five greys in
    // order.
    for (int i = WHITE_BRUSH; i <= BLACK_BRUSH; ++i) t.stock[i] = t.AddLocked(BrushData{false, greys[i]}, true);
    t.stock[NULL_BRUSH] = t.AddLocked(BrushData{true, 0}, true);
    t.stock[WHITE_PEN] = t.AddLocked(PenData{PS_SOLID, 1, RGB(255, 255, 255)}, true);
    t.stock[BLACK_PEN] = t.AddLocked(PenData{PS_SOLID, 1, 0}, true);
    t.stock[NULL_PEN] = t.AddLocked(PenData{PS_NULL, 1, 0}, true);
    MakeStockFonts(t);
    t.stock[DEFAULT_PALETTE] = t.AddLocked(PaletteData{DefaultPalette()}, true);
    for (int i = 0; i < kSystemColorCount; ++i)
        t.colorBrushes[i] = t.AddLocked(BrushData{false, SystemColor(i)}, true);
    BitmapData mono;
    MakeBitmap(1, 1, PixelFormat::Index1, mono);
    t.defaultBitmap = t.AddLocked(std::move(mono), true);
}

Table& TheTable() {
    // The table is built once on first use and never deleted, so it outlives static destructors.
    // No lock is taken while filling it because no other caller can reach it until this finishes.
    static Table* table = [] {
        auto* t = new Table;
        MakeStock(*t);
        return t;
    }();
    return *table;
}

}  // namespace

Surface BitmapData::View() {
    Surface s;
    s.width = width;
    s.height = height;
    s.format = format;
    s.stride = bottomUp ? -stride : stride;
    // Bottom-up rows start the view at the last stored row with a negative stride. The height
    // check keeps a height of 0 from computing a row offset of -1.
    s.top = pixels.data() + (bottomUp && height ? static_cast<size_t>(height - 1) * stride : 0);
    s.colors = colors.empty() ? nullptr : colors.data();
    if (systemPalette) {
        ScreenView screen = TheScreen();
        if (screen.palette) s.colors = screen.palette;  // the mapping outlives the process's views
    }
    return s;
}

bool MakeBitmap(int width, int height, PixelFormat format, BitmapData& out) {
    if (width <= 0 || height <= 0) return false;
    int bits = BitsPerPixel(format);
    int32_t stride = DwordStride(width, bits);
    // The product is taken in size_t, so a large stride times height cannot overflow int.
    if (static_cast<size_t>(stride) * height > kMaxBitmapBytes) return false;
    out.width = width;
    out.height = height;
    out.format = format;
    out.stride = stride;
    out.pixels.assign(static_cast<size_t>(stride) * height, 0);
    out.colors.clear();
    if (IsIndexed(format)) {
        // Indexed bitmaps get a full table of black with the last entry white, so a 1-bit bitmap
        // is black and white.
        out.colors.assign(size_t(1) << bits, RGBQUAD{0, 0, 0, 0});
        out.colors.back() = {255, 255, 255, 0};
    }
    return true;
}

HGDIOBJ AddObject(ObjectData data) {
    Table& t = TheTable();
    std::lock_guard<std::mutex> guard(t.mutex);
    return t.AddLocked(std::move(data), false);
}

std::shared_ptr<GdiObject> FindObject(const void* handle) {
    Table& t = TheTable();
    std::lock_guard<std::mutex> guard(t.mutex);
    auto it = t.objects.find(reinterpret_cast<uintptr_t>(handle));
    // The returned shared_ptr keeps the object alive even if it is removed meanwhile.
    return it == t.objects.end() ? nullptr : it->second;
}

bool RemoveObject(const void* handle) {
    Table& t = TheTable();
    std::lock_guard<std::mutex> guard(t.mutex);
    auto it = t.objects.find(reinterpret_cast<uintptr_t>(handle));
    if (it == t.objects.end() || it->second->stock || it->second->selections) return false;
    t.objects.erase(it);
    return true;
}

void CountSelection(const void* handle, int delta) {
    Table& t = TheTable();
    std::lock_guard<std::mutex> guard(t.mutex);
    auto it = t.objects.find(reinterpret_cast<uintptr_t>(handle));
    // Unknown handles are ignored.
    if (it != t.objects.end()) it->second->selections += delta;
}

HGDIOBJ StockObject(int index) {
    // Indices below kStockCount with no stock object give null.
    return index >= 0 && index < kStockCount ? TheTable().stock[index] : nullptr;
}

HBRUSH SystemColorBrush(int index) {
    // The index is not checked here; GetSysColorBrush checks it through SystemColor before
    // calling.
    return reinterpret_cast<HBRUSH>(TheTable().colorBrushes[index]);
}

HBITMAP DefaultBitmap() { return reinterpret_cast<HBITMAP>(TheTable().defaultBitmap); }

HFONT DefaultFont() { return reinterpret_cast<HFONT>(StockObject(SYSTEM_FONT)); }

}  // namespace vyx::gdi32
