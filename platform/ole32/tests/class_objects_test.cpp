/*
 * Tests CoGetClassObject and CoCreateInstance against servers installed into a test machine and
 * registered under the class's InprocServer32 key. Objects are made through the server's factory.
 * A server stays loaded while an object or a lock holds it, and it is freed by
 * CoFreeUnusedLibraries or the last CoUninitialize. Each failure returns its own HRESULT and
 * clears the out pointer.
 */
#include <gtest/gtest.h>

#include <string>

#include "fixtures/test_server.h"
#include "testing/test_machine.h"
#include "win32.h"

using vyx::testing::DescriptionBuilder;
using vyx::testing::TestMachine;

namespace {

// {0D1A2B3C-4E5F-4061-8293-A4B5C6D7E8F9}: registered in some rows, served by no module.
constexpr CLSID kOtherClass = {
    0x0D1A2B3C, 0x4E5F, 0x4061, {0x82, 0x93, 0xA4, 0xB5, 0xC6, 0xD7, 0xE8, 0xF9}};

// 39 characters hold the 38 of the braced text plus its terminator, and the loop leaves the
// terminator out of the key.
std::string ClassKey(REFCLSID clsid) {
    OLECHAR text[39];
    StringFromGUID2(clsid, text, 39);
    std::string key = "CLSID\\";
    for (OLECHAR c : text)
        if (c) key += char(c);
    return key + "\\InprocServer32";
}

void RegisterServer(REFCLSID clsid, const char* path) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyA(HKEY_CLASSES_ROOT, ClassKey(clsid).c_str(), &key), ERROR_SUCCESS);
    // The size counts the terminating null as well as the characters.
    RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(path),
                   DWORD(strlen(path) + 1));
    RegCloseKey(key);
}

// Installs both modules at C:\VYXTEST. Comnone.dll serves as the module without a
// DllGetClassObject, which ServerEntry reports as CO_E_ERRORINDLL.
TestMachine ServerMachine() {
    return TestMachine(DescriptionBuilder()
                           .Install("C:\\VYXTEST\\comtest.dll", "comtest.dll")
                           .Install("C:\\VYXTEST\\comnone.dll", "comnone.dll"));
}

// Pairs one CoInitialize with one CoUninitialize, so leaving the scope is the last uninitialize
// and unloads every server.
struct ComScope {
    ComScope() { EXPECT_EQ(CoInitialize(nullptr), S_OK); }
    ~ComScope() { CoUninitialize(); }
};

}  // namespace

TEST(ClassObjects, ClassesRegisteredUnderClassesRootAreMadeFromTheirServer) {
    TestMachine m = ServerMachine();
    RegisterServer(kTestObjectClass, "C:\\VYXTEST\\comtest.dll");
    // The classes root is a view of the machine's SOFTWARE\Classes.
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyA(HKEY_LOCAL_MACHINE,
                          ("SOFTWARE\\Classes\\" + ClassKey(kTestObjectClass)).c_str(), &key),
              ERROR_SUCCESS);
    RegCloseKey(key);

    ComScope com;
    // A nested call answers S_FALSE and still has to be balanced, or the later uninitialize would
    // not be the last.
    EXPECT_EQ(CoInitialize(nullptr), S_FALSE);
    CoUninitialize();
    IDataObject* data = nullptr;
    ASSERT_EQ(CoCreateInstance(kTestObjectClass, nullptr, CLSCTX_INPROC_SERVER, IID_IDataObject,
                               reinterpret_cast<void**>(&data)),
              S_OK);
    IUnknown* identity = nullptr;
    ASSERT_EQ(data->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity)), S_OK);
    // Asking for IUnknown gives back the same pointer, the object's identity.
    EXPECT_EQ(static_cast<void*>(identity), static_cast<void*>(data));
    identity->Release();

    // A live object keeps its server loaded; once it is gone the server goes.
    CoFreeUnusedLibraries();
    EXPECT_NE(GetModuleHandleA("comtest.dll"), nullptr);
    // A count of 0 means the last reference is gone, so the server's DllCanUnloadNow can answer
    // S_OK.
    EXPECT_EQ(data->Release(), 0u);
    CoFreeUnusedLibraries();
    EXPECT_EQ(GetModuleHandleA("comtest.dll"), nullptr);
}

TEST(ClassObjects, LockedFactoryKeepsItsServerUntilTheLastUninitialize) {
    TestMachine m = ServerMachine();
    RegisterServer(kTestObjectClass, "C:\\VYXTEST\\comtest.dll");
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    IClassFactory* factory = nullptr;
    ASSERT_EQ(CoGetClassObject(kTestObjectClass, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                               reinterpret_cast<void**>(&factory)),
              S_OK);
    // The lock holds the server after its factory is released, so only the last CoUninitialize,
    // which ignores DllCanUnloadNow, unloads it.
    EXPECT_EQ(factory->LockServer(TRUE), S_OK);
    EXPECT_EQ(factory->Release(), 0u);
    CoFreeUnusedLibraries();
    EXPECT_NE(GetModuleHandleA("comtest.dll"), nullptr);
    CoUninitialize();
    EXPECT_EQ(GetModuleHandleA("comtest.dll"), nullptr);
}

TEST(ClassObjects, FailuresNameTheirCauseAndHandOutNothing) {
    TestMachine m = ServerMachine();
    RegisterServer(kTestObjectClass, "C:\\VYXTEST\\comtest.dll");
    // out starts as a non-null value, so the test can see that the failure cleared it.
    void* out = &out;
    EXPECT_EQ(CoCreateInstance(kTestObjectClass, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, &out),
              CO_E_NOTINITIALIZED);
    EXPECT_EQ(out, nullptr);

    ComScope com;
    // Never called: aggregation is refused before the outer object is used.
    IUnknown* outer = reinterpret_cast<IUnknown*>(&out);
    struct Case {
        const char* server;  // registered for kOtherClass; null: not registered
        REFCLSID clsid;
        IUnknown* outer;
        REFIID iid;
        HRESULT expected;
    } cases[] = {
        {nullptr, kOtherClass, nullptr, IID_IUnknown, REGDB_E_CLASSNOTREG},
        {"C:\\VYXTEST\\missing.dll", kOtherClass, nullptr, IID_IUnknown, CO_E_DLLNOTFOUND},
        {"C:\\VYXTEST\\comnone.dll", kOtherClass, nullptr, IID_IUnknown, CO_E_ERRORINDLL},
        {"C:\\VYXTEST\\comtest.dll", kOtherClass, nullptr, IID_IUnknown, CLASS_E_CLASSNOTAVAILABLE},
        {nullptr, kTestObjectClass, outer, IID_IUnknown, CLASS_E_NOAGGREGATION},
        {nullptr, kTestObjectClass, nullptr, IID_IClassFactory, E_NOINTERFACE},
    };
    for (const Case& c : cases) {
        // Each row with a server registers it over the previous row's path for kOtherClass, so the
        // first row must run before any registration. The last two rows use kTestObjectClass,
        // which is registered above.
        if (c.server) RegisterServer(kOtherClass, c.server);
        out = &out;
        // comtest.dll serves only kTestObjectClass, so its DllGetClassObject refuses kOtherClass
        // with CLASS_E_CLASSNOTAVAILABLE.
        EXPECT_EQ(CoCreateInstance(c.clsid, c.outer, CLSCTX_INPROC_SERVER, c.iid, &out), c.expected)
            << (c.server ? c.server : "(not registered)");
        EXPECT_EQ(out, nullptr);
    }
    // The object refused for its interface was not kept alive.
    CoFreeUnusedLibraries();
    EXPECT_EQ(GetModuleHandleA("comtest.dll"), nullptr);
}
