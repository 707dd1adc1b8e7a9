/*
 * Tests the text form of class identifiers. CLSIDFromString accepts only the 38-character braced
 * form, in upper or lower case, and leaves the null class on failure. StringFromGUID2 writes
 * upper-case text only when the buffer holds all 39 characters with the terminator.
 */
#include <gtest/gtest.h>

#include <string>

#include "win32.h"
#include "win32/shlobj.h"

namespace {

// Widens each byte to one UTF-16 unit, which is enough for the ASCII texts here.
std::u16string Wide(const char* text) { return std::u16string(text, text + strlen(text)); }

constexpr CLSID kSample = {0x000214E8, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

}  // namespace

TEST(GuidText, ClassIdentifiersParseFromTheBracedForm) {
    struct Case {
        const char* text;
        HRESULT expected;
    } cases[] = {
        {"{000214E8-0000-0000-C000-000000000046}", S_OK},
        {"{000214e8-0000-0000-c000-000000000046}", S_OK},
        {"000214E8-0000-0000-C000-000000000046", CO_E_CLASSSTRING},    // no braces
        {"{000214E8-0000-0000-C000-000000000046", CO_E_CLASSSTRING},   // one short
        {"{000214E8-0000-0000-C000-000000000046}x", CO_E_CLASSSTRING},  // one long
        {"{000214E8-0000-0000-C000-00000000004G}", CO_E_CLASSSTRING},  // not hex
        {"{000214E8+0000-0000-C000-000000000046}", CO_E_CLASSSTRING},  // not a dash
        {"", CO_E_CLASSSTRING},
    };
    for (const Case& c : cases) {
        CLSID clsid;
        // Filling with 0xAB makes it visible when a call leaves the result untouched instead of
        // clearing it.
        memset(&clsid, 0xAB, sizeof clsid);
        std::u16string text = Wide(c.text);
        EXPECT_EQ(CLSIDFromString(text.c_str(), &clsid), c.expected) << c.text;
        EXPECT_TRUE(IsEqualCLSID(clsid, c.expected == S_OK ? kSample : CLSID{})) << c.text;
    }
    CLSID clsid = kSample;
    EXPECT_EQ(CLSIDFromString(nullptr, &clsid), S_OK);  // the null class
    EXPECT_TRUE(IsEqualCLSID(clsid, CLSID{}));
}

TEST(GuidText, WrittenInUpperCaseWhenTheBufferHoldsAll) {
    OLECHAR text[41];
    // 41 and 39 both fit; 38 is one short for the terminator, and 0 fits nothing.
    for (int capacity : {41, 39, 38, 0}) {
        std::fill(std::begin(text), std::end(text), u'#');
        int written = StringFromGUID2(kSample, text, capacity);
        if (capacity >= 39) {
            EXPECT_EQ(written, 39);
            EXPECT_EQ(std::u16string(text), Wide("{000214E8-0000-0000-C000-000000000046}"));
            // Only 39 slots are written, so the 40th keeps its fill.
            EXPECT_EQ(text[39], u'#');
        } else {
            EXPECT_EQ(written, 0) << capacity;
            EXPECT_EQ(text[0], u'#');
        }
    }
    EXPECT_FALSE(IsEqualGUID(kSample, IID_IShellPropSheetExt));
    // kSample is the value the shell header gives IID_IShellExtInit, not IID_IShellPropSheetExt.
    EXPECT_TRUE(IsEqualGUID(kSample, IID_IShellExtInit));
}
