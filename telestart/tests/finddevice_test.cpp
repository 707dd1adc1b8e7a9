// Which adapter offers the TV page, over the machines Telestart meets.
#include <gtest/gtest.h>

#include "chipfamily.h"
#include "telestart.h"
#include "tv_machines.h"

namespace telestart_test {
namespace {

// 0x and eight hex digits take 11 bytes with the terminator, inside the 16-byte buffer.
std::string Hex(DWORD value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08x", unsigned(value));
    return text;
}

DescriptionBuilder TwoAdaptersTvOnSecond() {
    DescriptionBuilder d = TvMachineWithModule("98");
    // Both adapters are set up alike except for their output codes, device names and monitors; the
    // case table expects only the second to answer.
    d.Set("adapter 1", "output_code", "1")
        .Set("adapter 2", "device", "\\\\.\\DISPLAY2")
        .Set("adapter 2", "description", "Vyx Graphics Adapter")
        .Set("adapter 2", "output_code", "0x1002")
        .Set("monitor 2", "adapter", "2")
        .Set("monitor 2", "rect", "1024 0 2048 768");
    return d;
}

DescriptionBuilder FirstGeneration(bool moduleInSystem) {
    DescriptionBuilder d = TvMachine("98");
    // The first q1 chip entry makes the adapter of the first generation.
    d.Set("adapter 1", "pci_id", Hex(MakePciId(ChipTable().vendorId, ChipTable().q1[0])));
    // The first generation's combined page module lives in the system directory.
    if (moduleInSystem) d.Install("C:\\WINDOWS\\SYSTEM\\vyxpgq1.dll", "vyxtv.dll");
    else d.Install(std::string(kUtilityDir) + "\\vyxtv.dll", "vyxtv.dll");
    return d;
}

TEST(FindTvDevice, TheFirstMonitorWhoseAdapterOffersTheTvPage) {
    struct Case {
        const char* what;
        DescriptionBuilder description;
        const char* device;  // null: none
    };
    const Case cases[] = {
        {"Windows 95: the one monitor of the compatibility layer", TvMachineWithModule("95"),
         "DISPLAY"},
        {"Windows 98", TvMachineWithModule("98"), "\\\\.\\DISPLAY1"},
        {"Windows Me", TvMachineWithModule("me"), "\\\\.\\DISPLAY1"},
        {"Windows 2000", TvMachineWithModule("2000"), "\\\\.\\DISPLAY1"},
        {"two adapters, TV on the second", TwoAdaptersTvOnSecond(), "\\\\.\\DISPLAY2"},
        {"first generation, module in the system directory", FirstGeneration(true),
         "\\\\.\\DISPLAY1"},
        {"first generation, generic module only", FirstGeneration(false), nullptr},
        {"the default machine: no TV output", DescriptionBuilder(), nullptr},
        {"TV output, page module not installed", TvMachine("98"),
         nullptr},
    };
    for (const Case& c : cases) {
        // A fresh machine and a fresh Telestart for each case, so no name carries over.
        TestMachine machine(c.description);
        Telestart telestart;
        EXPECT_EQ(telestart.FindTvDevice(), c.device ? 1 : 0) << c.what;
        // A null device expects both 0 and an empty name.
        EXPECT_EQ(telestart.TvDeviceName(), c.device ? c.device : "") << c.what;
    }
}

}  // namespace
}  // namespace telestart_test
