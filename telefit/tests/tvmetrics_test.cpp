// The switch between the desktop and the TV profile, run by telefit.exe
// ("Install" 3 applies, 4 restores) on machines of 96 and 120 dots per inch.
#include <gtest/gtest.h>

#include <cstring>

#include "telefit_machine.h"

using namespace telefit_test;
using vyx::testing::TestMachine;

namespace {

// The "Install" codes that make telefit.exe apply the TV profile or restore the desktop.
constexpr DWORD kApply = 3, kRestore = 4;

// Writes the active project "Movies" with no shortcuts, then runs telefit.exe. A nonzero exit code
// ends only this helper.
void RunAction(DWORD install) {
    WriteProject("Movies", install, {});
    ASSERT_EQ(RunTelefit(), 0u);
}

void ExpectFont(const LOGFONTA& font, LONG height, LONG weight, const char* face) {
    EXPECT_EQ(font.lfHeight, height);
    EXPECT_EQ(font.lfWeight, weight);
    EXPECT_EQ(font.lfWidth, 0) << "the face keeps its proportions";
    EXPECT_STREQ(font.lfFaceName, face);
}

}  // namespace

// The expected heights are -MulDiv(points, dpi, 72). For example, caption 16 pt gives -21 at 96
// dpi and -27 at 120 dpi (26.67 rounded), and icon 15 pt gives -20 and -25.
TEST(TvMetrics, ApplySetsTheTvProfileAtTheMachinesResolution) {
    struct Case {
        int dpi;
        LONG icon, caption, menu, message;
    } cases[] = {{96, -20, -21, -19, -16}, {120, -25, -27, -23, -20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        TestMachine m(TelefitMachine(c.dpi));
        WriteText(HKEY_CURRENT_USER, "Control Panel\\Appearance", "Current", "Windows Standard");
        NONCLIENTMETRICSA before = NonClientMetrics();
        RunAction(kApply);

        ICONMETRICSA icon = IconMetrics();
        NONCLIENTMETRICSA n = NonClientMetrics();
        ExpectFont(icon.lfFont, c.icon, FW_NORMAL, "MS Sans Serif");
        ExpectFont(n.lfCaptionFont, c.caption, FW_BOLD, "MS Sans Serif");
        ExpectFont(n.lfSmCaptionFont, c.caption, FW_BOLD, "MS Sans Serif");
        ExpectFont(n.lfMenuFont, c.menu, FW_BOLD, "MS Sans Serif");
        ExpectFont(n.lfMessageFont, c.message, FW_NORMAL, "MS Sans Serif");
        EXPECT_EQ(icon.iHorzSpacing, 135);
        EXPECT_EQ(icon.iVertSpacing, 110);
        EXPECT_EQ(icon.iTitleWrap, 1);
        EXPECT_EQ(n.iCaptionHeight, 30);
        EXPECT_EQ(n.iSmCaptionHeight, 30);
        EXPECT_EQ(n.iMenuHeight, 25);
        // The scroll width and the status font are not part of the profile and must come through
        // the apply unchanged.
        EXPECT_EQ(n.iScrollWidth, before.iScrollWidth);
        EXPECT_EQ(std::memcmp(&n.lfStatusFont, &before.lfStatusFont, sizeof n.lfStatusFont), 0);
        EXPECT_EQ(TextOf(HKEY_CURRENT_USER, kWindowMetrics, "Shell Icon Size"), "38");
        EXPECT_EQ(TextOf(HKEY_CURRENT_USER, "Control Panel\\Appearance", "Current"), "<none>");

        // The user's values, saved before the switch.
        Values saved = ValuesOf(HKEY_LOCAL_MACHINE, kTvFont);
        // The machine had no Shell Icon Size, so the saved text is empty rather than missing.
        EXPECT_EQ(TextOf(HKEY_LOCAL_MACHINE, kTvFont, "Shell Icon Size"), "");
        EXPECT_EQ(TextOf(HKEY_LOCAL_MACHINE, kTvFont, "CaptionFont_FaceName"), "MS Sans Serif");
        EXPECT_EQ(saved["CaptionFont_FaceName"].second.size(), std::strlen("MS Sans Serif"))
            << "texts are stored without their terminator";
        DWORD height = 0, weight = 0;
        // Saved numbers are four-byte DWORDs; heights are negative and are read back through LONG.
        std::memcpy(&height, saved["MenuFont_Height"].second.data(), 4);
        std::memcpy(&weight, saved["CaptionFont_Weight"].second.data(), 4);
        EXPECT_EQ(LONG(height), before.lfMenuFont.lfHeight);
        EXPECT_EQ(weight, DWORD(FW_BOLD));
        // One Shell Icon Size text, six spacing and height numbers, and fourteen values for each
        // of the five fonts.
        EXPECT_EQ(saved.size(), 1u + 6u + 5u * 14u);
    }
}

TEST(TvMetrics, ApplyingTwiceSavesOnce) {
    TestMachine m(TelefitMachine());
    RunAction(kApply);
    Values first = ValuesOf(HKEY_LOCAL_MACHINE, kTvFont);
    // The second apply finds the TV profile already in force and returns before saving.
    RunAction(kApply);
    EXPECT_EQ(ValuesOf(HKEY_LOCAL_MACHINE, kTvFont), first)
        << "the TV fonts must not be saved as the user's";
}

TEST(TvMetrics, RestoreInTheDesktopProfileChangesNothing) {
    TestMachine m(TelefitMachine());
    RunAction(kRestore);
    // Restore without the TV profile active writes nothing, so no WindowMetrics key is created.
    // The caption height stays at the machine's 18.
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kWindowMetrics));
    EXPECT_EQ(NonClientMetrics().iCaptionHeight, 18);
}

// Desktop -> TV -> desktop leaves the user's stored metrics as they were,
// "Shell Icon Size" included, whether the user had one or not.
TEST(TvMetrics, RoundTripLeavesTheDesktopAsItWas) {
    for (int dpi : {96, 120}) {
        for (const char* shellIconSize : {"", "32"}) {
            SCOPED_TRACE(std::to_string(dpi) + " dpi, shell icon size '" + shellIconSize + "'");
            TestMachine m(TelefitMachine(dpi));
            // Fills WindowMetrics with the current metrics, so there is a stored desktop to
            // compare against.
            StoreCurrentMetrics();
            if (shellIconSize[0])
                WriteText(HKEY_CURRENT_USER, kWindowMetrics, "Shell Icon Size", shellIconSize);
            Values before = ValuesOf(HKEY_CURRENT_USER, kWindowMetrics);
            RunAction(kApply);
            // Makes sure the apply really changed the key; otherwise the equality below would
            // prove nothing.
            ASSERT_NE(ValuesOf(HKEY_CURRENT_USER, kWindowMetrics), before);
            RunAction(kRestore);
            Values after = ValuesOf(HKEY_CURRENT_USER, kWindowMetrics);
            for (auto& [name, value] : after)
                if (name == "Shell Icon Size" && value.second.back() != '\0') value.second += '\0';
            EXPECT_EQ(after, before);
            // 8 pt at 96 dpi is -11 and at 120 dpi is -13 (13.33 rounded).
            EXPECT_EQ(NonClientMetrics().lfCaptionFont.lfHeight, -MulDiv(8, dpi, 72));
        }
    }
}

TEST(TvMetrics, WithoutMsSansSerifTheTvFontsAreTahoma) {
    TestMachine m(TelefitMachine());
    // Tahoma comes before Verdana in the base-family order, so it wins when MS Sans Serif is
    // absent.
    UseFonts(m, {"Tahoma", "Verdana", "Arial"});
    RunAction(kApply);
    NONCLIENTMETRICSA n = NonClientMetrics();
    ExpectFont(n.lfCaptionFont, -21, FW_BOLD, "Tahoma");
    ExpectFont(n.lfMessageFont, -16, FW_NORMAL, "Tahoma");
    ExpectFont(IconMetrics().lfFont, -20, FW_NORMAL, "Tahoma");
}

TEST(TvMetrics, WithoutAnyBaseFamilyNothingChangesButTheSave) {
    TestMachine m(TelefitMachine());
    // Arial is none of the three base families. The apply saves the desktop and then stops when no
    // base font is found.
    UseFonts(m, {"Arial"});
    RunAction(kApply);
    EXPECT_EQ(NonClientMetrics().iCaptionHeight, 18);
    EXPECT_EQ(TextOf(HKEY_CURRENT_USER, kWindowMetrics, "Shell Icon Size"), "<none>");
    EXPECT_EQ(TextOf(HKEY_LOCAL_MACHINE, kTvFont, "CaptionFont_FaceName"), "MS Sans Serif");
}

// A saved font group that cannot be read stops the restore before anything
// is applied: the TV profile stays whole, so the next apply does not take it
// for the user's desktop.
TEST(TvMetrics, AMissingSavedValueStopsTheRestoreWhole) {
    // Each name belongs to a different font group, so each fails a different LoadFontValues call.
    for (const char* missing : {"IconFont_Quality", "CaptionFont_Quality", "MessageFont_FaceName"}) {
        SCOPED_TRACE(missing);
        TestMachine m(TelefitMachine());
        RunAction(kApply);
        Values tv = ValuesOf(HKEY_CURRENT_USER, kWindowMetrics);
        DeleteValue(HKEY_LOCAL_MACHINE, kTvFont, missing);
        RunAction(kRestore);
        EXPECT_EQ(ValuesOf(HKEY_CURRENT_USER, kWindowMetrics), tv);
        // The icon spacing is still the TV value 135, so no part of the restore was applied.
        EXPECT_EQ(IconMetrics().iHorzSpacing, 135);
    }
}

// A saved face name longer than the field is refused, not copied past it.
TEST(TvMetrics, ASavedFaceNameLongerThanItsFieldStopsTheRestore) {
    TestMachine m(TelefitMachine());
    RunAction(kApply);
    // Forty characters do not fit the 32-byte face-name field. The menu height below stays at the
    // TV value.
    WriteText(HKEY_LOCAL_MACHINE, kTvFont, "MenuFont_FaceName", std::string(40, 'x'));
    RunAction(kRestore);
    EXPECT_EQ(NonClientMetrics().iMenuHeight, 25);
}

// A saved height or spacing that cannot be read keeps the current value; a
// missing "Shell Icon Size" text removes the user's value.
TEST(TvMetrics, UnreadableSizesKeepTheCurrentValue) {
    TestMachine m(TelefitMachine());
    RunAction(kApply);
    DeleteValue(HKEY_LOCAL_MACHINE, kTvFont, "ActiveWndHeight");
    DeleteValue(HKEY_LOCAL_MACHINE, kTvFont, "IconHorzSpacing");
    DeleteValue(HKEY_LOCAL_MACHINE, kTvFont, "Shell Icon Size");
    RunAction(kRestore);
    NONCLIENTMETRICSA n = NonClientMetrics();
    // The missing ActiveWndHeight keeps the TV caption height 30, while the menu height and
    // caption font return to 18 and -11.
    EXPECT_EQ(n.iCaptionHeight, 30);
    EXPECT_EQ(n.iMenuHeight, 18);
    EXPECT_EQ(n.lfCaptionFont.lfHeight, -11);
    EXPECT_EQ(IconMetrics().iHorzSpacing, 135);
    EXPECT_EQ(IconMetrics().iVertSpacing, 75);
    // The saved-text buffer starts zeroed, so a missing text reads as empty and the user's value
    // is deleted.
    EXPECT_EQ(TextOf(HKEY_CURRENT_USER, kWindowMetrics, "Shell Icon Size"), "<none>");
}
