/*
 * Skin helpers for the Setting Manager. They read picture file names from the driver key's UTILITY
 * sub-key through a DisplayDeviceContext and fall back to bitmaps in a given resource module. They
 * also choose, by control class and colour depth, the brush and background mode that a
 * control-colour handler returns.
 */
#include "skin.h"

#include <cstring>

#include "handles.h"
#include "page_ids.h"

namespace {

constexpr const char* kBackgroundValue = "PAGE_BACKGROUNDFILE";
constexpr const char* kLogoValue = "Page_LogoFile";
constexpr const char* kLogo16Value = "Page_Logo16File";
constexpr const char* kTrackbarClass = "msctls_trackbar32";

std::string ClassOf(HWND window) {
    char name[64] = "";
    // The class name is truncated to 63 characters and always zero-terminated; IsClass compares it
    // without regard to case.
    GetClassNameA(window, name, sizeof name);
    return name;
}

HBRUSH Transparent(HDC dc) {
    SetBkMode(dc, TRANSPARENT);
    return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
}

bool IsClass(const std::string& name, const char* wanted) {
    return lstrcmpiA(name.c_str(), wanted) == 0;
}

}  // namespace

int DeviceColourDepth(const std::string& deviceName) {
    UniqueDC dc(CreateDCA(deviceName.c_str(), nullptr, nullptr, nullptr));
    return dc ? GetDeviceCaps(dc.get(), BITSPIXEL) : 0;
}

std::string UtilityKey(const std::string& driverKey) { return driverKey + "\\UTILITY"; }

void LoadBackgroundPicture(const DisplayDeviceContext& context, const std::string& driverKey,
                           HINSTANCE resources, CDib& background) {
    char path[256] = "";
    if (!context.ReadValueString(kBackgroundValue, path, sizeof path, UtilityKey(driverKey).c_str()))
        return;
    // The file path is tried first; the resource bitmap is used only when a path was configured
    // but its file fails to load.
    if (!background.LoadFromFile(path)) background.LoadFromResource(resources, IDB_BACKGROUND);
}

HBITMAP LoadLogoBitmap(const DisplayDeviceContext& context, const std::string& driverKey,
                       HINSTANCE resources, int depth) {
    // A depth of 0, which DeviceColourDepth returns when no context could be made, selects the
    // 16-colour value and bitmap.
    bool full = depth > 8;
    char path[256] = "";
    if (context.ReadValueString(full ? kLogoValue : kLogo16Value, path, sizeof path,
                                UtilityKey(driverKey).c_str())) {
        if (HANDLE file = LoadImageA(nullptr, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE))
            return static_cast<HBITMAP>(file);
    }
    // If the configured file fails to load, this falls back to the resource bitmap; a null result
    // means that load failed too.
    return static_cast<HBITMAP>(LoadImageA(resources,
                                           MAKEINTRESOURCEA(full ? IDB_LOGO : IDB_LOGO16),
                                           IMAGE_BITMAP, 0, 0, 0));
}

HBRUSH DialogControlColour(HDC dc, HWND control, UINT kind, HBRUSH byDefault) {
    std::string name = ClassOf(control);
    if (GetDeviceCaps(dc, BITSPIXEL) == 8)
        return IsClass(name, "Static") ? Transparent(dc) : byDefault;
    if (kind != CTLCOLOR_BTN && kind != CTLCOLOR_STATIC) return byDefault;
    if (IsClass(name, "Button") || IsClass(name, "Edit")) {
        // The null brush leaves the area unfilled, while text drawn in opaque mode gets the light
        // grey ground.
        SetBkColor(dc, RGB(206, 206, 206));
        return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    }
    // A trackbar keeps the default brush.
    if (IsClass(name, kTrackbarClass)) return byDefault;
    return Transparent(dc);
}

HBRUSH PageControlColour(HDC dc, HWND control, UINT kind, HBRUSH byDefault) {
    if (kind != CTLCOLOR_BTN && kind != CTLCOLOR_STATIC) return byDefault;
    if (IsClass(ClassOf(control), kTrackbarClass)) return byDefault;
    return Transparent(dc);
}
