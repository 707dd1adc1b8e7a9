// The installation puts the TV page module where the census looks for it
// and registers it under the handler key Telestart reads.
#include <gtest/gtest.h>

#include "chipfamily.h"
#include "telestart.h"
#include "tv_machines.h"
#include "tv_page_class.h"

namespace telestart_test {
namespace {

// Marker texts in place of an empty string make a missing key or value visible in the failure
// message.
std::string RegistryText(const std::string& key, const char* name) {
    HKEY opened = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS)
        return "(no key)";
    char text[260] = "";
    DWORD size = sizeof text;
    // A null name reads the key's default value; size is in bytes and includes the terminator.
    LONG status = RegQueryValueExA(opened, name, nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size);
    RegCloseKey(opened);
    return status == ERROR_SUCCESS ? text : "(no value)";
}

TEST(TvPageInstallation, RegistersTheModuleWhereTheCensusFindsIt) {
    struct Case {
        const char* what;
        const char* pciId;
        const char* module;
        const char* handler;
    };
    char q1[16];
    // The first q1 chip entry gives the first generation's PCI identifier.
    std::snprintf(q1, sizeof q1, "0x%08x",
                  unsigned(MakePciId(ChipTable().vendorId, ChipTable().q1[0])));
    const Case cases[] = {
        {"second generation", "0x01005659", "C:\\Program Files\\Vyx\\utility\\vyxtv.dll",
         "TV Output"},
        {"first generation", q1, "C:\\WINDOWS\\SYSTEM\\vyxpgq1.dll", "Gamma_Video_TV Setting"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestMachine machine(
            TvMachine("98").Set("adapter 1", "pci_id", c.pciId));
        // Installation must succeed before the census can find the page module.
        ASSERT_EQ(RunBuiltProgram("vyxsetup.exe"), 0);
        Telestart telestart;
        // The census must report the device before its context can be opened.
        ASSERT_EQ(telestart.FindTvDevice(), 1);
        DisplayDeviceContext context;
        context.Open(telestart.TvDeviceName().c_str());
        std::string handlerKey = PageHandlerKey(context);
        // The handler key is the driver key, then shellex\PropertySheetHandlers, then a handler
        // name that differs by generation.
        EXPECT_EQ(handlerKey, context.DriverKey() + "\\shellex\\PropertySheetHandlers\\" + c.handler);
        // The handler key's default value must be the page's class identifier.
        EXPECT_EQ(RegistryText(handlerKey, nullptr), vyx::tvpage::kTvPageClassId);
        // That class's InprocServer32 default names the module: in the system directory for the
        // first generation, in the utility folder for the second.
        EXPECT_EQ(RegistryText(std::string("SOFTWARE\\Classes\\CLSID\\") +
                                   vyx::tvpage::kTvPageClassId + "\\InprocServer32",
                               nullptr),
                  c.module);
    }
}

}  // namespace
}  // namespace telestart_test
