/*
 * Tests how adapter facts are read from a machine description: the defaults, explicit yes and no
 * values, and the error message for a bad value.
 */
#include <gtest/gtest.h>

#include "gdi32/adapter_facts.h"
#include "machine/description.h"

using namespace vyx;

namespace {

std::optional<gdi32::AdapterFacts> Read(const std::string& adapterLines, std::string& error) {
    machine::DescriptionError e;
    auto d = machine::ParseDescription("[adapter 1]\n" + adapterLines, "machine.txt", e);
    if (!d) {
        error = e.message;
        return std::nullopt;
    }
    auto facts = gdi32::ReadAdapterFacts(d->adapters[0], d->file, e);
    // error receives the message even when facts are returned, so the first test can print it if
    // an assertion fails.
    error = e.message;
    return facts;
}

}  // namespace

TEST(AdapterFacts, MakerDriverAndAccelerationAreRead) {
    struct Case {
        const char* lines;
        bool makerDriver, accel3d;
    } cases[] = {
        {"", true, true},
        {"accel_3d = no\n", true, false},
        {"maker_driver = no\naccel_3d = yes\n", false, true},
    };
    for (const Case& c : cases) {
        std::string error;
        auto f = Read(c.lines, error);
        ASSERT_TRUE(f) << error;
        EXPECT_EQ(f->makerDriver, c.makerDriver) << c.lines;
        EXPECT_EQ(f->accel3d, c.accel3d) << c.lines;
    }
}

TEST(AdapterFacts, ABadAccelerationNamesFileAndLine) {
    std::string error;
    EXPECT_FALSE(Read("\naccel_3d = maybe\n", error));
    EXPECT_EQ(error, "machine.txt:3: 'accel_3d' must be yes or no, not 'maybe'");
}
