// CVyxSheet: Initialize takes the device name from the control panel's data
// object; AddPages makes the one Setting Manager page when the census allows
// it. The page's reference on this object is taken before the page is
// offered, so a sheet that refuses the page (and destroys it, which releases
// that reference) never frees the object under its other holders.
#include "shellext.h"

#include "paths.h"
#include "sheetfont.h"
#include "smpage.h"
#include "startup.h"

namespace {

constexpr UINT kPageTemplate = 130;
constexpr UINT kPageTitle = 300;
constexpr WORD kPageIcon = 150;
constexpr size_t kDeviceNameBytes = 256;  // with the terminator

CSMPage* g_currentPage = nullptr;

// Attaches the current page object to the page window the sheet has just
// made, and lets the framework run the page's initialisation.
INT_PTR CALLBACK PageDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            SetWindowLongA(window, DWL_USER, lParam);
            if (!g_currentPage || !g_currentPage->SubclassWindow(window)) return FALSE;
            return CDialogWindow::DialogProc(window, message, wParam, lParam);
        case WM_DESTROY:
            return TRUE;
        default:
            return FALSE;
    }
}

// The sheet lets the page go: the page's reference on the extension ends.
UINT CALLBACK PageCallback(HWND /*window*/, UINT message, PROPSHEETPAGEA* page) {
    if (message == PSPCB_RELEASE && page && page->lParam)
        reinterpret_cast<IShellExtInit*>(page->lParam)->Release();
    return 1;
}

// The UTF-16 text of a global block in the ANSI code page, read no further
// than the block's end.
std::string NameFromGlobal(HGLOBAL memory) {
    SIZE_T bytes = GlobalSize(memory);
    const auto* text = static_cast<const WCHAR*>(GlobalLock(memory));
    if (!text) return {};
    size_t length = 0;
    while (length < bytes / sizeof(WCHAR) && text[length]) ++length;
    char name[kDeviceNameBytes] = "";
    int written = length ? WideCharToMultiByte(CP_ACP, 0, text, int(length), name,
                                               int(sizeof name - 1), nullptr, nullptr)
                         : 0;
    GlobalUnlock(memory);
    return std::string(name, written > 0 ? size_t(written) : 0);
}

}  // namespace

CSMPage* CurrentPage() { return g_currentPage; }

CVyxSheet::CVyxSheet() = default;

CVyxSheet::~CVyxSheet() {
    if (page_) {
        if (g_currentPage == page_) g_currentPage = nullptr;
        delete page_;
    }
}

bool CVyxSheet::ReadDeviceName(IDataObject* data) {
    FORMATETC format{CLIPFORMAT(RegisterClipboardFormatA("DISPLAY DEVICE")), nullptr,
                     DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    if (FAILED(data->GetData(&format, &medium))) return false;
    std::string name;
    if (medium.tymed == TYMED_HGLOBAL && medium.hGlobal) name = NameFromGlobal(medium.hGlobal);
    ReleaseStgMedium(&medium);
    if (name.empty()) return false;
    deviceName_ = name;
    return true;
}

HRESULT CVyxSheet::Initialize(PCIDLIST_ABSOLUTE /*folder*/, IDataObject* data,
                              HKEY /*programKey*/) try {
    if (!data) return S_OK;
    ReadDeviceName(data);
    context_.Open(deviceName_.c_str());
    return S_OK;
} catch (...) {
    return E_OUTOFMEMORY;
}

void CVyxSheet::LoadPageIcon(const std::string& utilityKey) {
    std::string file;
    if (pageIcon_ || !context_.ReadValueString("SettingManager_IconFile", file, utilityKey.c_str()))
        return;
    pageIcon_ = static_cast<HICON>(
        LoadImageA(nullptr, file.c_str(), IMAGE_ICON, 16, 16, LR_LOADFROMFILE | LR_SHARED));
}

bool CVyxSheet::BuildPageTemplate() {
    if (!pageTemplate_.empty()) return true;
    std::string face;
    WORD pointSize = 0;
    if (!PropertySheetFont(face, pointSize)) return false;
    pageTemplate_ =
        CPropertyPageWindow(TagwellInstance(), kPageTemplate).TemplateWithFont(face, pointSize);
    return !pageTemplate_.empty();
}

HRESULT CVyxSheet::AddPages(LPFNSVADDPROPSHEETPAGE addPage, LPARAM lParam) try {
    if (g_currentPage || !addPage || !context_.ModuleCensus(MODULE_SETTING_MANAGER)) return S_OK;
    std::string driverKey = DriverKeyCopy();
    LoadPageIcon(driverKey + "\\UTILITY");
    if (!BuildPageTemplate()) return S_OK;

    PROPSHEETPAGEA description{};
    description.dwSize = sizeof description;
    description.dwFlags = PSP_DLGINDIRECT | PSP_USETITLE | PSP_USECALLBACK |
                          (pageIcon_ ? PSP_USEHICON : PSP_USEICONID);
    description.hInstance = TagwellInstance();
    description.pResource = reinterpret_cast<LPCDLGTEMPLATEA>(pageTemplate_.data());
    if (pageIcon_) description.hIcon = pageIcon_;
    else description.pszIcon = MAKEINTRESOURCEA(kPageIcon);
    description.pszTitle = MAKEINTRESOURCEA(kPageTitle);
    description.pfnDlgProc = PageDialogProc;
    description.pfnCallback = PageCallback;
    description.lParam = reinterpret_cast<LPARAM>(static_cast<IShellExtInit*>(this));

    HPROPSHEETPAGE handle = CreatePropertySheetPageA(&description);
    if (!handle) return S_OK;
    AddRef();  // the page's; its release callback gives it back
    if (!addPage(handle, lParam)) {
        DestroyPropertySheetPage(handle);
        return S_OK;
    }
    std::string handlerKey = driverKey + "\\shellex\\PropertySheetHandlers\\Setting Manager";
    context_.WriteValueDword("Setting Manager", DWORD(UINT_PTR(handle)), handlerKey.c_str());
    page_ = g_currentPage = new CSMPage(*this);
    return S_OK;
} catch (...) {
    return S_OK;
}

HRESULT CVyxSheet::ReplacePage(UINT /*pageId*/, LPFNSVADDPROPSHEETPAGE /*replaceWith*/,
                               LPARAM /*lParam*/) {
    return E_FAIL;
}
