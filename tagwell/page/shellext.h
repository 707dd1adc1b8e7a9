// The property-sheet extension of the Display control panel: one CVyxSheet per
// sheet, told the display device by Initialize and asked for its page by
// AddPages. It owns the page object it makes and frees it with itself.
#pragma once

#include <string>
#include <vector>

#include "com/class_factory.h"
#include "devicecontext.h"
#include "win32.h"
#include "win32/shlobj.h"

class CSMPage;

class CVyxSheet : public vyx::com::Object<CVyxSheet, IShellExtInit, IShellPropSheetExt> {
public:
    CVyxSheet();
    ~CVyxSheet() override;

    HRESULT STDMETHODCALLTYPE Initialize(PCIDLIST_ABSOLUTE folder, IDataObject* data,
                                         HKEY programKey) override;
    HRESULT STDMETHODCALLTYPE AddPages(LPFNSVADDPROPSHEETPAGE addPage, LPARAM lParam) override;
    HRESULT STDMETHODCALLTYPE ReplacePage(UINT pageId, LPFNSVADDPROPSHEETPAGE replaceWith,
                                          LPARAM lParam) override;

    const std::string& DeviceName() const { return deviceName_; }
    DisplayDeviceContext& Context() { return context_; }

private:
    bool ReadDeviceName(IDataObject* data);
    void LoadPageIcon(const std::string& utilityKey);
    bool BuildPageTemplate();

    std::string deviceName_ = "DISPLAY";
    DisplayDeviceContext context_;
    HICON pageIcon_ = nullptr;              // shared: the system frees it
    std::vector<BYTE> pageTemplate_;        // template 130 in the sheet's font
    CSMPage* page_ = nullptr;               // the page this object made
};

using CVyxSMClassFactory = vyx::com::ClassFactory<CVyxSheet>;

// The Setting Manager page of this process, or null: there is at most one.
CSMPage* CurrentPage();
