/*
 * Checks the chip-family classification against the identifiers listed in ChipTable, so the tests
 * follow the table instead of fixed numbers. Each device identifier is joined to a vendor half
 * with MakePciId, then passed to ChipFamilyOf, ChipTagOf, IsFirstGeneration,
 * HasSecondGenerationHud and FoldChipId.
 */
#include <gtest/gtest.h>

#include <string>

#include "chipfamily.h"

namespace {

TEST(ChipFamily, EveryTableIdentifierMapsToItsFamilyAndTag) {
    const ChipFamilyTable& t = ChipTable();
    struct Case {
        WORD device;
        ChipFamily family;
        const char* tag;
    } cases[] = {
        {t.q1[0], ChipFamily::Q1, "q1"},
        {t.q2[0], ChipFamily::Q2, "q2"},
        {t.q3[0], ChipFamily::Q3, "q3"},
        {t.q3[1], ChipFamily::Q3, "q3"},
        {t.secondGeneration[0], ChipFamily::SecondGeneration, ""},
        {t.secondGeneration[1], ChipFamily::SecondGeneration, ""},
        {t.secondGeneration[2], ChipFamily::SecondGeneration, ""},
        {t.secondGeneration[3], ChipFamily::SecondGeneration, ""},
        {WORD(t.q1[0] ^ 0x8000), ChipFamily::OtherMakerDevice, ""},
    };
    for (const Case& c : cases) {
        ChipFamily family = ChipFamilyOf(MakePciId(t.vendorId, c.device));
        EXPECT_EQ(family, c.family) << std::hex << c.device;
        EXPECT_STREQ(ChipTagOf(family), c.tag) << std::hex << c.device;
        // A non-empty tag is expected exactly for Q1, Q2 and Q3; the second generation and the
        // maker's unlisted devices get the empty tag.
        EXPECT_EQ(IsFirstGeneration(family), *c.tag != '\0') << std::hex << c.device;
    }
}

TEST(ChipFamily, BothHalvesMustMatch) {
    const ChipFamilyTable& t = ChipTable();
    // Adding one gives a vendor half that differs from the table's, so a listed device half alone
    // must not decide the family.
    WORD otherVendor = WORD(t.vendorId + 1);
    EXPECT_EQ(ChipFamilyOf(MakePciId(otherVendor, t.q1[0])), ChipFamily::OtherVendor);
    // The halves swapped: a device identifier in the vendor's place.
    EXPECT_EQ(ChipFamilyOf(MakePciId(t.q1[0], t.vendorId)), ChipFamily::OtherVendor);
    EXPECT_EQ(ChipFamilyOf(0), ChipFamily::OtherVendor);
}

TEST(ChipFamily, OnlyTheOlderThreeSecondGenerationDevicesHaveTheHud) {
    const ChipFamilyTable& t = ChipTable();
    // The first three secondGeneration entries carry the HUD and the fourth does not; a Q1 device
    // or another vendor's identifier never does.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(HasSecondGenerationHud(MakePciId(t.vendorId, t.secondGeneration[i])), i < 3) << i;
    EXPECT_FALSE(HasSecondGenerationHud(MakePciId(t.vendorId, t.q1[0])));
    EXPECT_FALSE(HasSecondGenerationHud(MakePciId(WORD(t.vendorId + 1), t.secondGeneration[0])));
}

TEST(ChipFamily, FoldReplacesOnlyTheOneVariant) {
    const ChipFamilyTable& t = ChipTable();
    EXPECT_NE(t.foldFrom, t.foldTo);
    // Only foldFrom is replaced. foldTo and every other identifier come back unchanged, so folding
    // twice gives the same result as folding once.
    EXPECT_EQ(FoldChipId(t.foldFrom), t.foldTo);
    EXPECT_EQ(FoldChipId(t.foldTo), t.foldTo);
    EXPECT_EQ(FoldChipId(t.q1[0]), t.q1[0]);
}

}  // namespace
