/*
 * Answers a single format, "DISPLAY DEVICE", and only through global memory. GetData hands out the
 * stored device name as a new zero-terminated UTF-16 block, while the other requests of the
 * interface report E_NOTIMPL.
 */
#include "device_data.h"

#include <cstring>

HRESULT CDeviceData::QueryGetData(FORMATETC* format) {
    // The format id is asked for by name on each call, and the same name always yields the same
    // id, so a caller that registered "DISPLAY DEVICE" itself will match.
    if (!format || format->cfFormat != RegisterClipboardFormatA("DISPLAY DEVICE"))
        return DV_E_FORMATETC;
    return (format->tymed & TYMED_HGLOBAL) ? S_OK : DV_E_TYMED;
}

HRESULT CDeviceData::GetData(FORMATETC* format, STGMEDIUM* medium) try {
    if (!medium) return E_INVALIDARG;
    *medium = STGMEDIUM{};
    HRESULT usable = QueryGetData(format);
    if (FAILED(usable)) return usable;
    // With -1 as the source length the count includes the terminator; for example "\\.\DISPLAY1"
    // has 12 characters, so length is 13 and 26 bytes are allocated.
    int length = MultiByteToWideChar(CP_ACP, 0, deviceName_.c_str(), -1, nullptr, 0);
    if (length <= 0) return E_FAIL;
    HGLOBAL memory = GlobalAlloc(GHND, SIZE_T(length) * sizeof(WCHAR));
    auto* text = memory ? static_cast<WCHAR*>(GlobalLock(memory)) : nullptr;
    if (!text) {
        if (memory) GlobalFree(memory);
        return E_OUTOFMEMORY;
    }
    MultiByteToWideChar(CP_ACP, 0, deviceName_.c_str(), -1, text, length);
    GlobalUnlock(memory);
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = memory;
    return S_OK;
} catch (...) {
    return E_OUTOFMEMORY;
}

HRESULT CDeviceData::GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) {
    // The FORMATETC that is handed back always has a null target device, even though the call
    // itself reports E_NOTIMPL.
    if (out) out->ptd = nullptr;
    return E_NOTIMPL;
}
