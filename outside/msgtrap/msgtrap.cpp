// The zoom hook module: answers whether the TV picture can be zoomed on a
// display device. That holds when the device's adapter reports TV zoom through
// its driver (the zoom query of the utility escape answers non-zero) and its
// current mode is one the machine's description lists for the adapter
// (tv_zoom_modes). Every answer is published under the zoom key together with
// the device asked about, for whoever watches the zoom loader.
#include <cstdio>
#include <string>

#include "machine/machine.h"
#include "win32.h"
#include "zoom_modes.h"

namespace {

constexpr int kUtilityEscape = 0x6307;
// The zoom query, and where the drivers of remapping adapters moved it.
constexpr DWORD kZoomQuery = 19, kZoomQueryRemapped = 0x10013;
constexpr const char* kZoomKey = "software\\vyx\\zoominout";

// The driver's reply to the zoom query: remapping adapters know only their own
// code and answer the other as unknown, so both are tried.
bool DriverReportsZoom(HDC dc) {
    for (DWORD code : {kZoomQuery, kZoomQueryRemapped}) {
        DWORD request[2] = {code, 1};
        DWORD reply = 0;
        if (ExtEscape(dc, kUtilityEscape, sizeof request, reinterpret_cast<LPCSTR>(request),
                      sizeof reply, reinterpret_cast<LPSTR>(&reply)) == 1)
            return reply != 0;
    }
    return false;
}

int ZoomAnswer(const char* device) {
    const vyx::machine::Description& description = vyx::machine::Current().Desc();
    const vyx::machine::Adapter* adapter = description.FindAdapter(device);
    if (!adapter) return 0;
    std::string field = adapter->fields.Get("tv_zoom_modes", vyx::msgtrap::kDefaultZoomModes);
    auto modes = vyx::msgtrap::ParseZoomModes(field);
    if (!modes) {
        std::fprintf(stderr, "msgtrap: %s: tv_zoom_modes of %s is not a list of modes: '%s'\n",
                     description.file.c_str(), device, field.c_str());
        return 0;
    }
    HDC dc = CreateDCA(device, nullptr, nullptr, nullptr);
    if (!dc) return 0;
    bool zoomable = DriverReportsZoom(dc) &&
                    vyx::msgtrap::IsZoomable(*modes, GetDeviceCaps(dc, HORZRES),
                                             GetDeviceCaps(dc, VERTRES),
                                             GetDeviceCaps(dc, BITSPIXEL));
    DeleteDC(dc);
    return zoomable ? 1 : 0;
}

// Published only where the zoom loader made the key; this module makes none.
void Publish(const char* device, int answer) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kZoomKey, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS)
        return;
    RegSetValueExA(key, "ZoomDevice", 0, REG_SZ, reinterpret_cast<const BYTE*>(device),
                   static_cast<DWORD>(lstrlenA(device) + 1));
    DWORD value = static_cast<DWORD>(answer);
    RegSetValueExA(key, "ZoomSupported", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                   sizeof value);
    RegCloseKey(key);
}

}  // namespace

// Called with the C calling convention: one zero-terminated device name.
DLLEXPORT int SupportTVZoom(const char* device) {
    if (!device) return 0;
    int answer = ZoomAnswer(device);
    Publish(device, answer);
    return answer;
}
