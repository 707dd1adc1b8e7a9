// The property-sheet extension of the TV page module: the Display control
// panel gives it the adapter's device name and lets it add the TV page.
#pragma once

#include <string>

#include "com/object.h"
#include "win32.h"
#include "win32/shlobj.h"

namespace vyx::tvpage {

// {5659A7E1-2C4B-4D1E-9A37-7456AC1E0026}, as kTvPageClassId spells it.
constexpr CLSID kTvPageClass = {
    0x5659A7E1, 0x2C4B, 0x4D1E, {0x9A, 0x37, 0x74, 0x56, 0xAC, 0x1E, 0x00, 0x26}};

class CTvSheetExt : public com::Object<CTvSheetExt, IShellExtInit, IShellPropSheetExt> {
public:
    HRESULT STDMETHODCALLTYPE Initialize(PCIDLIST_ABSOLUTE folder, IDataObject* data,
                                         HKEY programKey) override;
    HRESULT STDMETHODCALLTYPE AddPages(LPFNSVADDPROPSHEETPAGE addPage, LPARAM lParam) override;
    HRESULT STDMETHODCALLTYPE ReplacePage(UINT pageId, LPFNSVADDPROPSHEETPAGE replaceWith,
                                          LPARAM lParam) override;

private:
    std::string m_deviceName;
};

// Stores the page handle as "TV SETTING" under the adapter's handler key
// that names this module's class; false when there is none.
bool StoreTvPageHandle(const std::string& deviceName, HPROPSHEETPAGE page);

}  // namespace vyx::tvpage
