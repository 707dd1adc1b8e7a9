/*
 * Tests reading an adapter's fields from a machine description. Each case wraps its lines in an
 * "[adapter 1]" section, parses the description and reads that adapter's facts. It also checks
 * that CheckAdapterFacts accepts and refuses the same descriptions. The cases cover the defaults,
 * explicit values of each kind of field, and the file-and-line message for bad values.
 */
#include <gtest/gtest.h>

#include "displaydriver/adapter_facts.h"
#include "machine/description.h"

using namespace vyx;

namespace {

// Returns the facts, or nullopt with the message left in `error`. A parse failure returns before
// any adapter is read.
std::optional<displaydriver::AdapterFacts> Read(const std::string& adapterLines,
                                                std::string& error) {
    std::string text = "[adapter 1]\n" + adapterLines;
    machine::DescriptionError e;
    auto d = machine::ParseDescription(text, "machine.txt", e);
    if (!d) {
        error = e.message;
        return std::nullopt;
    }
    auto facts = displaydriver::ReadAdapterFacts(d->adapters[0], d->file, e);
    error = e.message;
    // A mismatch between reading and checking fails here, inside every test that calls Read.
    EXPECT_EQ(bool(facts), displaydriver::CheckAdapterFacts(*d, e));
    return facts;
}

}  // namespace

TEST(AdapterFacts, DefaultsAreOneAdapterOfTheMakerWithItsDriver) {
    std::string error;
    auto f = Read("", error);
    ASSERT_TRUE(f) << error;
    EXPECT_TRUE(f->makerDriver);
    EXPECT_FALSE(f->escapeRemap);
    // By default the hardware key is built from pci_id: the low word 0x5659 gives the VEN part and
    // the high word 0x0100 gives the DEV part.
    EXPECT_EQ(f->pciId, 0x01005659u);
    EXPECT_EQ(f->driverDeviceName, "\\\\.\\DISPLAY1");
    EXPECT_EQ(f->hardwareKey, "Enum\\PCI\\VEN_5659&DEV_0100\\0000");
    ASSERT_TRUE(f->pathFlags);
    EXPECT_EQ(*f->pathFlags, 0u);
    EXPECT_FALSE(f->pathState);
    EXPECT_FALSE(f->pathStateAlt);
}

TEST(AdapterFacts, FieldsAreRead) {
    std::string error;
    auto f = Read("pci_id = 0x00021234\nescape_remap = yes\naccel_3d = no\n"
                  "output_pair = 2 0x1002\npath_flags = none\nzoom_support = 0\n"
                  "info_subtype = 255\nchannel.Vyx.Utility.Dir = text:C:\\VYX\n"
                  "channel.bits = hex:00ff\n",
                  error);
    ASSERT_TRUE(f) << error;
    EXPECT_EQ(f->pciId, 0x00021234u);
    EXPECT_TRUE(f->escapeRemap);
    EXPECT_EQ(f->outputPair, (std::pair<WORD, WORD>(2, 0x1002)));
    // "none" leaves pathFlags empty, unlike the default, which holds 0.
    EXPECT_FALSE(f->pathFlags);
    EXPECT_EQ(f->zoomSupport, 0u);
    EXPECT_EQ(f->infoSubtype, 255);
    // The hardware key follows pci_id when the key is not given: 0x00021234 gives VEN_1234 and
    // DEV_0002.
    EXPECT_EQ(f->hardwareKey, "Enum\\PCI\\VEN_1234&DEV_0002\\0000");
    ASSERT_EQ(f->channelSeeds.size(), 2u);
    // Channel names are folded to lowercase, while the text value keeps its case.
    EXPECT_EQ(f->channelSeeds[0].name, "vyx.utility.dir");
    EXPECT_EQ(f->channelSeeds[0].bytes, (std::vector<uint8_t>{'C', ':', '\\', 'V', 'Y', 'X'}));
    EXPECT_EQ(f->channelSeeds[1].bytes, (std::vector<uint8_t>{0, 0xff}));
}

TEST(AdapterFacts, ErrorsNameFileAndLine) {
    struct Case {
        std::string lines;
        const char* expected;
    } cases[] = {
        {"pci_idd = 1\n", "machine.txt:2: unknown field 'pci_idd' in [adapter 1]"},
        {"x = 1\npci_id = -1\n", "machine.txt:2: unknown field 'x'"},
        {"pci_id = -1\n", "machine.txt:2: 'pci_id' must be a number from 0 to 4294967295"},
        {"info_flag_a = 0x10000\n", "machine.txt:2: 'info_flag_a' must be a number from 0 to 65535"},
        {"info_subtype = 256\n", "machine.txt:2: 'info_subtype' must be a number from 0 to 255"},
        {"\noutput_pair = 1\n", "machine.txt:3: 'output_pair' must be 'none' or two numbers"},
        {"path_state = never\n", "machine.txt:2: 'path_state' must be a number"},
        {"info_text = " + std::string(100, 'x') + "\n",
         "machine.txt:2: 'info_text' must be shorter than 100 characters"},
        {"channel.a = float:1\n", "machine.txt:2: 'channel.a' must be dword:N, text:... or hex:..."},
        {"channel.a = hex:0g\n", "machine.txt:2: 'channel.a' must be"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Read(c.lines, error)) << c.lines;
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
    }
}
