/*
 * Lets the Display control panel's property sheet gain the TV page. Initialize pulls the adapter's
 * device name from the data object and keeps it in m_deviceName. AddPages then asks the device
 * context whether the adapter has the TV page module and builds the page. Once the sheet accepts
 * the page, it records the page handle through StoreTvPageHandle, which finds the adapter's
 * handler key naming this module's class.
 */
#include "tv_sheet_ext.h"

#include <vector>

#include "devicecontext.h"
#include "handles.h"
#include "module.h"
#include "tv_page.h"
#include "tv_page_class.h"

namespace vyx::tvpage {
namespace {

// The device name the control panel hands over: UTF-16 in global memory,
// read no further than the block's size.
std::string DeviceNameOf(IDataObject* data) {
    FORMATETC format = {CLIPFORMAT(RegisterClipboardFormatA("DISPLAY DEVICE")), nullptr,
                        DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium = {};
    if (FAILED(data->GetData(&format, &medium))) return {};
    std::string name;
    if (medium.tymed == TYMED_HGLOBAL) {
        if (auto* text = static_cast<const WCHAR*>(GlobalLock(medium.hGlobal))) {
            // The scan stops at the first NUL or at the block's end, so text with no terminator is
            // still bounded.
            size_t units = GlobalSize(medium.hGlobal) / sizeof(WCHAR), length = 0;
            while (length < units && text[length]) ++length;
            char buffer[128] = "";
            // At most 127 bytes are written; a longer name makes the conversion fail, which gives
            // an empty name and so E_FAIL from Initialize.
            int written = WideCharToMultiByte(CP_ACP, 0, text, int(length), buffer,
                                              sizeof buffer - 1, nullptr, nullptr);
            name.assign(buffer, size_t(written > 0 ? written : 0));
            GlobalUnlock(medium.hGlobal);
        }
    }
    ReleaseStgMedium(&medium);
    return name;
}

std::string DefaultValue(HKEY key, const char* subKey) {
    HKEY opened = nullptr;
    if (RegOpenKeyExA(key, subKey, 0, KEY_READ, &opened) != ERROR_SUCCESS) return {};
    UniqueKey guard(opened);
    char text[64] = "";
    // One byte is held back so the buffer stays NUL-terminated even if the stored value has no
    // terminator; a value longer than that fails the query and yields an empty string.
    DWORD size = sizeof text - 1;
    if (RegQueryValueExA(opened, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size) !=
        ERROR_SUCCESS)
        return {};
    return text;
}

}  // namespace

HRESULT CTvSheetExt::Initialize(PCIDLIST_ABSOLUTE, IDataObject* data, HKEY) {
    if (!data) return E_INVALIDARG;
    m_deviceName = DeviceNameOf(data);
    return m_deviceName.empty() ? E_FAIL : S_OK;
}

HRESULT CTvSheetExt::AddPages(LPFNSVADDPROPSHEETPAGE addPage, LPARAM lParam) {
    if (!addPage) return E_INVALIDARG;
    // The page is offered only where the adapter's TV output can use it.
    DisplayDeviceContext context;
    context.Open(m_deviceName.c_str());
    if (!context.ModuleCensus(MODULE_TV_PAGE)) return S_OK;
    HPROPSHEETPAGE page = CreateTvPage(ModuleInstance());
    if (!page) return E_OUTOFMEMORY;
    // The sheet did not take a refused page, so it is destroyed here.
    if (!addPage(page, lParam)) {
        DestroyPropertySheetPage(page);
        return E_FAIL;
    }
    StoreTvPageHandle(m_deviceName, page);
    return S_OK;
}

HRESULT CTvSheetExt::ReplacePage(UINT, LPFNSVADDPROPSHEETPAGE, LPARAM) { return E_NOTIMPL; }

bool StoreTvPageHandle(const std::string& deviceName, HPROPSHEETPAGE page) {
    DisplayDeviceContext context;
    if (!context.Open(deviceName.c_str()) || context.DriverKey().empty()) return false;
    std::string handlers = context.DriverKey() + "\\shellex\\PropertySheetHandlers";
    HKEY opened = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, handlers.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS)
        return false;
    UniqueKey key(opened);
    char name[260];
    for (DWORD i = 0; RegEnumKeyA(key.get(), i, name, sizeof name) == ERROR_SUCCESS; ++i) {
        if (lstrcmpiA(DefaultValue(key.get(), name).c_str(), kTvPageClassId) != 0) continue;
        DWORD handle = DWORD(reinterpret_cast<UINT_PTR>(page));
        return context.WriteValueDword("TV SETTING", handle, (handlers + "\\" + name).c_str());
    }
    return false;
}

}  // namespace vyx::tvpage
