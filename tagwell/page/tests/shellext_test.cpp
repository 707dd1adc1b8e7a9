// Tagwell's sheet extension as the Display control panel meets it: loaded
// by name, its class factory, Initialize with the control panel's data
// object, AddPages with the sheet's add-page function, and the page's
// release.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/object.h"
#include "sheetclass.h"
#include "machine/description.h"
#include "testing/test_machine.h"
#include "win32.h"
#include "win32/shlobj.h"

using vyx::testing::DescriptionBuilder;
using vyx::testing::TestMachine;

namespace {

constexpr const char* kTagwell = "C:\\Program Files\\Vyx\\utility\\tagwell.dll";
constexpr const char* kHandlerKey =
    "System\\CurrentControlSet\\Services\\Class\\Display\\0000\\shellex\\PropertySheetHandlers\\"
    "Setting Manager";

// A data object as the control panel's: the device name in UTF-16, in global
// memory of exactly its size (no terminator when `terminated` is false).
class CDeviceName : public vyx::com::Object<CDeviceName, IDataObject> {
public:
    CDeviceName(const char* name, bool terminated) : name_(name), terminated_(terminated) {}
    int mediaReleased = 0;

    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override {
        if (!name_ || format->cfFormat != RegisterClipboardFormatA("DISPLAY DEVICE") ||
            !(format->tymed & TYMED_HGLOBAL) || format->lindex != -1 ||
            format->dwAspect != DVASPECT_CONTENT)
            return DV_E_FORMATETC;
        std::u16string text(name_, name_ + strlen(name_));
        size_t bytes = (text.size() + (terminated_ ? 1 : 0)) * sizeof(WCHAR);
        medium->tymed = TYMED_HGLOBAL;
        medium->hGlobal = GlobalAlloc(GMEM_MOVEABLE, bytes);
        memcpy(GlobalLock(medium->hGlobal), text.c_str(), bytes);
        GlobalUnlock(medium->hGlobal);
        medium->pUnkForRelease = &releaser_;
        releaser_.AddRef();
        releaser_.owner = this;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }

private:
    // Frees the block when the receiver releases the medium, and counts it.
    struct Releaser : IUnknown {
        CDeviceName* owner = nullptr;
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
        ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
        ULONG STDMETHODCALLTYPE Release() override {
            ++owner->mediaReleased;
            return 1;
        }
    } releaser_;
    const char* name_;
    bool terminated_;
};

struct Tagwell {
    HMODULE module = LoadLibraryA(kTagwell);
    LPFNGETCLASSOBJECT getClassObject = reinterpret_cast<LPFNGETCLASSOBJECT>(
        reinterpret_cast<void*>(GetProcAddress(module, "DllGetClassObject")));
    LPFNCANUNLOADNOW canUnloadNow = reinterpret_cast<LPFNCANUNLOADNOW>(
        reinterpret_cast<void*>(GetProcAddress(module, "DllCanUnloadNow")));
    ~Tagwell() { FreeLibrary(module); }

    // A new sheet extension through a factory for any class id, as its IShellExtInit.
    IShellExtInit* NewSheet() {
        CLSID anyClass = {0x12345678, 0x9ABC, 0xDEF0, {1, 2, 3, 4, 5, 6, 7, 8}};
        IClassFactory* factory = nullptr;
        EXPECT_EQ(getClassObject(anyClass, IID_IClassFactory, reinterpret_cast<void**>(&factory)),
                  S_OK);
        if (!factory) return nullptr;
        IShellExtInit* init = nullptr;
        EXPECT_EQ(factory->CreateInstance(nullptr, IID_IShellExtInit,
                                          reinterpret_cast<void**>(&init)),
                  S_OK);
        factory->Release();
        return init;
    }
};

std::vector<HPROPSHEETPAGE> g_offered;
BOOL g_accept = TRUE;

BOOL CALLBACK AddPage(HPROPSHEETPAGE page, LPARAM lParam) {
    EXPECT_EQ(lParam, 0x5A5A);
    g_offered.push_back(page);
    return g_accept;
}

// The pages AddPages offered through the sheet extension's second interface.
std::vector<HPROPSHEETPAGE> AddPagesOf(IShellExtInit* init, BOOL accept = TRUE) {
    g_offered.clear();
    g_accept = accept;
    IShellPropSheetExt* sheet = nullptr;
    EXPECT_EQ(init->QueryInterface(IID_IShellPropSheetExt, reinterpret_cast<void**>(&sheet)), S_OK);
    EXPECT_EQ(sheet->AddPages(AddPage, 0x5A5A), S_OK);
    EXPECT_EQ(sheet->ReplacePage(0, AddPage, 0), E_FAIL);
    sheet->Release();
    return g_offered;
}

// Tagwell in the utility directory, and the handler key its installation makes.
DescriptionBuilder TagwellMachine(const char* os) {
    return DescriptionBuilder()
        .Os(os)
        .Install(kTagwell, "tagwell.dll")
        .SeedRegistry(std::string(vyx::machine::DefaultSeedRegistryText()) + "[HKEY_LOCAL_MACHINE\\" +
                      kHandlerKey + "]\n@=\"" + kSheetExtensionClass + "\"\n\n");
}

bool HandlerValue(DWORD& value) {
    HKEY key = nullptr;
    if (RegOpenKeyA(HKEY_LOCAL_MACHINE, kHandlerKey, &key) != ERROR_SUCCESS) return false;
    DWORD size = sizeof value, type = 0;
    LONG result = RegQueryValueExA(key, "Setting Manager", nullptr, &type,
                                   reinterpret_cast<BYTE*>(&value), &size);
    RegCloseKey(key);
    return result == ERROR_SUCCESS;
}

}  // namespace

TEST(SheetExtension, FactoryForAnyClassAndTheUnloadAnswer) {
    TestMachine m(TagwellMachine("98"));
    Tagwell tagwell;
    ASSERT_NE(tagwell.getClassObject, nullptr);
    EXPECT_EQ(tagwell.canUnloadNow(), S_OK);
    void* out = &out;
    EXPECT_EQ(tagwell.getClassObject(IID_IUnknown, IID_IDataObject, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    IClassFactory* factory = nullptr;
    ASSERT_EQ(tagwell.getClassObject(IID_IUnknown, IID_IUnknown, reinterpret_cast<void**>(&factory)),
              S_OK);
    EXPECT_EQ(tagwell.canUnloadNow(), S_FALSE);
    out = &out;
    EXPECT_EQ(factory->CreateInstance(factory, IID_IShellExtInit, &out), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IDataObject, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(factory->Release(), 0u);
    EXPECT_EQ(tagwell.canUnloadNow(), S_OK);
}

TEST(SheetExtension, DeviceFromTheDataObjectDecidesThePage) {
    struct Case {
        const char* os;
        bool dataObject;
        const char* name;  // null: the object lacks the format
        bool terminated;
        size_t pages;
    } cases[] = {
        {"98", false, nullptr, true, 0},           // "DISPLAY": not the primary's name
        {"98", true, nullptr, true, 0},            // no "DISPLAY DEVICE": "DISPLAY" still
        {"98", true, "\\\\.\\DISPLAY1", true, 1},  // the primary display
        {"98", true, "\\\\.\\DISPLAY1", false, 1}, // read no further than the block
        {"98", true, "\\\\.\\DISPLAY2", true, 0},  // not the primary display
        {"95", true, nullptr, true, 1},            // one display, named "DISPLAY"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.os) + " " + (c.name ? c.name : "(none)"));
        TestMachine m(TagwellMachine(c.os));
        Tagwell tagwell;
        IShellExtInit* init = tagwell.NewSheet();
        ASSERT_NE(init, nullptr);
        auto* data = c.dataObject ? new CDeviceName(c.name, c.terminated) : nullptr;
        if (data) data->AddRef();
        EXPECT_EQ(init->Initialize(nullptr, data, nullptr), S_OK);
        if (data) {
            EXPECT_EQ(data->mediaReleased, c.name ? 1 : 0);
            data->Release();
        }
        std::vector<HPROPSHEETPAGE> pages = AddPagesOf(init);
        EXPECT_EQ(pages.size(), c.pages);
        init->Release();
        for (HPROPSHEETPAGE page : pages) DestroyPropertySheetPage(page);
        EXPECT_EQ(tagwell.canUnloadNow(), S_OK);
    }
}

TEST(SheetExtension, OnePageAtATimeUntilTheSheetLetsItGo) {
    TestMachine m(TagwellMachine("98"));
    Tagwell tagwell;
    auto* data = new CDeviceName("\\\\.\\DISPLAY1", true);
    data->AddRef();
    IShellExtInit* first = tagwell.NewSheet();
    IShellExtInit* second = tagwell.NewSheet();
    ASSERT_TRUE(first && second);
    first->Initialize(nullptr, data, nullptr);
    second->Initialize(nullptr, data, nullptr);

    std::vector<HPROPSHEETPAGE> pages = AddPagesOf(first);
    ASSERT_EQ(pages.size(), 1u);
    DWORD stored = 0;
    ASSERT_TRUE(HandlerValue(stored));
    EXPECT_EQ(stored, DWORD(UINT_PTR(pages[0])));
    // While the page exists: no second extension, and no second page.
    void* out = &out;
    EXPECT_EQ(tagwell.getClassObject(IID_IUnknown, IID_IClassFactory, &out),
              CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(out, nullptr);
    EXPECT_TRUE(AddPagesOf(second).empty());
    EXPECT_EQ(second->Release(), 0u);

    // The control panel lets go first; the page's reference keeps the object.
    EXPECT_EQ(first->Release(), 1u);
    EXPECT_EQ(tagwell.canUnloadNow(), S_FALSE);
    EXPECT_TRUE(DestroyPropertySheetPage(pages[0]));  // the release callback
    EXPECT_EQ(tagwell.canUnloadNow(), S_OK);
    IShellExtInit* again = tagwell.NewSheet();
    ASSERT_NE(again, nullptr);
    again->Release();
    data->Release();
}

TEST(SheetExtension, RefusedPageLeavesNoTrace) {
    TestMachine m(TagwellMachine("98"));
    Tagwell tagwell;
    auto* data = new CDeviceName("\\\\.\\DISPLAY1", true);
    data->AddRef();
    IShellExtInit* init = tagwell.NewSheet();
    ASSERT_NE(init, nullptr);
    init->Initialize(nullptr, data, nullptr);
    EXPECT_EQ(AddPagesOf(init, FALSE).size(), 1u);  // offered, refused, destroyed
    DWORD stored = 0;
    EXPECT_FALSE(HandlerValue(stored));
    // The object holds no reference for a page: this is the last one.
    EXPECT_EQ(init->Release(), 0u);
    EXPECT_EQ(tagwell.canUnloadNow(), S_OK);
    IShellExtInit* again = tagwell.NewSheet();  // no page object was left behind
    ASSERT_NE(again, nullptr);
    again->Initialize(nullptr, data, nullptr);
    EXPECT_EQ(AddPagesOf(again, FALSE).size(), 1u);
    again->Release();
    data->Release();
}
