/*
 * Checks the shared COM object template: one object exposing two interfaces answers queries
 * through either entry point, keeps a single reference count, and bumps g_destroyed when it dies,
 * while vyx::com::CanUnloadNow reports S_FALSE as long as any object or module lock is alive. The
 * class factory is checked for refusing aggregation and for discarding an object that lacks the
 * asked interface.
 */
#include <gtest/gtest.h>

#include "com/class_factory.h"
#include "win32/shlobj.h"

namespace {

// Each test resets this before counting destructions, so tests do not depend on run order.
int g_destroyed = 0;

class CTwoFaces : public vyx::com::Object<CTwoFaces, IShellExtInit, IShellPropSheetExt> {
public:
    ~CTwoFaces() override { ++g_destroyed; }
    HRESULT STDMETHODCALLTYPE Initialize(PCIDLIST_ABSOLUTE, IDataObject*, HKEY) override {
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE AddPages(LPFNSVADDPROPSHEETPAGE, LPARAM) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE ReplacePage(UINT, LPFNSVADDPROPSHEETPAGE, LPARAM) override {
        return E_FAIL;
    }
};

template <typename I>
I* Query(IUnknown* object, REFIID iid) {
    // Starts as a non-null pointer so the check below catches a failed query that leaves the out
    // parameter untouched instead of nulling it.
    void* out = &out;
    HRESULT result = object->QueryInterface(iid, &out);
    EXPECT_EQ(result == S_OK, out != nullptr);
    return static_cast<I*>(out);
}

}  // namespace

TEST(ComObject, InterfacesShareOneIdentityAndOneCount) {
    g_destroyed = 0;
    EXPECT_EQ(vyx::com::CanUnloadNow(), S_OK);
    IShellExtInit* init = nullptr;
    ASSERT_EQ(vyx::com::CreateAndQuery<CTwoFaces>(IID_IShellExtInit, reinterpret_cast<void**>(&init)),
              S_OK);
    EXPECT_EQ(vyx::com::CanUnloadNow(), S_FALSE);

    auto* sheet = Query<IShellPropSheetExt>(init, IID_IShellPropSheetExt);
    ASSERT_NE(sheet, nullptr);
    EXPECT_NE(static_cast<void*>(sheet), static_cast<void*>(init));  // a second entry point
    // Through either entry point IUnknown is the first one.
    EXPECT_EQ(Query<IUnknown>(sheet, IID_IUnknown), static_cast<IUnknown*>(init));
    EXPECT_EQ(Query<IShellExtInit>(sheet, IID_IShellExtInit), init);
    // An interface the object lacks must fail and null the out pointer, and it must not add a
    // reference, since the count below assumes only three queries succeeded.
    EXPECT_EQ(Query<IUnknown>(init, IID_IDataObject), nullptr);
    EXPECT_EQ(init->QueryInterface(IID_IUnknown, nullptr), E_POINTER);

    // One count behind both: 1 + 3 successful queries + this AddRef.
    EXPECT_EQ(sheet->AddRef(), 5u);
    // Counts down 4, 3, 2, 1, leaving only the reference CreateAndQuery handed out, so the object
    // must still be alive.
    for (ULONG left = 4; left > 0; --left) EXPECT_EQ(sheet->Release(), left);
    EXPECT_EQ(g_destroyed, 0);
    EXPECT_EQ(init->Release(), 0u);
    EXPECT_EQ(g_destroyed, 1);
    EXPECT_EQ(vyx::com::CanUnloadNow(), S_OK);
}

TEST(ComObject, FactoryMakesObjectsAndLocksTheModule) {
    g_destroyed = 0;
    IClassFactory* factory = nullptr;
    ASSERT_EQ(vyx::com::CreateAndQuery<vyx::com::ClassFactory<CTwoFaces>>(
                  IID_IClassFactory, reinterpret_cast<void**>(&factory)),
              S_OK);
    void* out = &out;
    // Passing any outer unknown asks for aggregation, which the factory refuses before it makes an
    // object.
    EXPECT_EQ(factory->CreateInstance(factory, IID_IUnknown, &out), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IClassFactory, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(g_destroyed, 1);  // the object made for a missing interface is gone again
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IShellPropSheetExt, &out), S_OK);
    static_cast<IUnknown*>(static_cast<IShellPropSheetExt*>(out))->Release();

    // The lock outlives the factory's last reference, so CanUnloadNow must stay S_FALSE until
    // UnlockModule drops it.
    EXPECT_EQ(factory->LockServer(TRUE), S_OK);
    EXPECT_EQ(factory->Release(), 0u);
    EXPECT_EQ(vyx::com::CanUnloadNow(), S_FALSE);  // locked, no object alive
    vyx::com::UnlockModule();
    EXPECT_EQ(vyx::com::CanUnloadNow(), S_OK);
}
