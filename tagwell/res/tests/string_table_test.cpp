// Tagwell's string table on a machine of each of its languages: every text
// loads from tagwell.dll in the language's own code page, whole, translated,
// with the placeholders of the English text.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "profile.h"
#include "source.h"
#include "testing/test_machine.h"
#include "user32/harness/ui_driver.h"
#include "user32/harness/ui_record.h"
#include "win32.h"

using vyx::testing::DescriptionBuilder;
using vyx::testing::TestMachine;

namespace {

// One translated table: the file it comes from, plus the language and ANSI code page the test
// machine is given.
struct Language {
    const char* file;  // tagwell/res/strings/<file>.vrc
    LANGID id;
    UINT codePage;
    // For these ids the loaded text must equal the English one, and for every other id it must
    // differ.
    std::set<UINT> keepsEnglish;  // words the language keeps as they are
};

const Language kLanguages[] = {
    {"chinese-traditional", 0x404, 950, {}},  {"danish", 0x406, 1252, {1}},
    {"german", 0x407, 1252, {1}},             {"finnish", 0x40b, 1252, {1}},
    {"french", 0x40c, 1252, {1}},             {"italian", 0x410, 1252, {1, 7}},
    {"japanese", 0x411, 932, {1}},            {"korean", 0x412, 949, {}},
    {"dutch", 0x413, 1252, {1}},              {"norwegian", 0x414, 1252, {1}},
    {"portuguese-brazil", 0x416, 1252, {1}},  {"russian", 0x419, 1251, {1}},
    {"swedish", 0x41d, 1252, {1}},            {"thai", 0x41e, 874, {}},
    {"chinese-simplified", 0x804, 936, {}},   {"spanish-mexico", 0x80a, 1252, {7}},
    {"portuguese-portugal", 0x816, 1252, {1}},
};

// Ids from this one up are not translated; every machine must load them exactly as the English
// text.
constexpr UINT kFirstHelpText = 1053;
constexpr const char* kTagwell = "C:\\VYX\\tagwell.dll";

// The texts of one resource text file, by id, in UTF-8.
std::map<UINT, std::string> SourceTexts(const std::string& file) {
    std::string path = std::string(TAGWELL_STRINGS_DIR) + "/" + file + ".vrc";
    std::string text, error;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buffer[4096];
        // Reads the whole file in 4 KiB chunks; a missing file leaves the text empty, and the
        // parse expectation then reports the error.
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
        std::fclose(f);
    }
    vyx::vyxrc::ResourceSource source;
    EXPECT_TRUE(vyx::vyxrc::ParseResourceSource(text, path, source, error)) << error;
    std::map<UINT, std::string> out;
    // When an id appears twice, the later text wins.
    for (const auto& s : source.strings) out[s.id] = s.text;
    return out;
}

std::u16string Wide(UINT codePage, const std::string& bytes, DWORD flags = 0) {
    if (bytes.empty()) return {};
    // Neither a code-page string nor a UTF-8 string yields more UTF-16 units than it has bytes, so
    // one unit per byte plus one is enough.
    std::vector<WCHAR> units(bytes.size() + 1);
    int n = MultiByteToWideChar(codePage, flags, bytes.data(), int(bytes.size()), units.data(),
                                int(units.size()));
    // With MB_ERR_INVALID_CHARS, an invalid byte sequence makes n zero, and the result is then
    // empty.
    EXPECT_GT(n, 0) << "not valid in code page " << codePage;
    return std::u16string(units.begin(), units.begin() + (n > 0 ? n : 0));
}

std::string Narrow(UINT codePage, const std::u16string& text) {
    if (text.empty()) return {};
    // Two bytes per unit covers double-byte code pages; three units get a seven-byte buffer.
    std::string out(text.size() * 2 + 1, '\0');
    BOOL usedDefault = FALSE;
    int n = WideCharToMultiByte(codePage, 0, text.data(), int(text.size()), out.data(),
                                int(out.size()), nullptr, &usedDefault);
    // usedDefault is set when a character had to be replaced by the code page's default character.
    EXPECT_FALSE(usedDefault) << "a character is missing from code page " << codePage;
    out.resize(n > 0 ? size_t(n) : 0);
    return out;
}

// The marks a translation must keep where the English text has them.
std::vector<size_t> Placeholders(const std::u16string& text) {
    auto count = [&](const std::u16string& mark) {
        size_t n = 0;
        for (size_t at = text.find(mark); at != std::u16string::npos; at = text.find(mark, at + 1))
            ++n;
        return n;
    };
    // Counts only, not positions: "Tag <%1>\n" gives {1, 1, 1, 1, 0}, and a trailing space makes
    // the last entry 1.
    return {count(u"%1"), count(u"\n"), count(u"<"), count(u">"),
            size_t(!text.empty() && text.back() == u' ')};
}

DescriptionBuilder MachineOf(LANGID language, UINT codePage) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%x", language);
    return DescriptionBuilder()
        .Set("machine", "language", hex)
        .Set("machine", "codepage", std::to_string(codePage))
        .Install(kTagwell, "tagwell.dll");
}

std::string Load(HMODULE module, UINT id) {
    char buffer[512];
    // Texts longer than the buffer are cut to fit it, and a missing id gives an empty string.
    int n = LoadStringA(module, id, buffer, sizeof buffer);
    return std::string(buffer, n > 0 ? size_t(n) : 0);
}

// A module loaded for the length of one check.
struct LoadedModule {
    // Loaded at construction; each test creates the machine first, so the module is freed before
    // the machine is torn down.
    HMODULE handle = LoadLibraryA(kTagwell);
    ~LoadedModule() {
        if (handle) FreeLibrary(handle);
    }
};

}  // namespace

TEST(StringTable, EveryLanguageLoadsEveryTextTranslatedInItsCodePage) {
    std::map<UINT, std::string> english = SourceTexts("english");
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.file);
        std::map<UINT, std::string> translated = SourceTexts(language.file);
        TestMachine m(MachineOf(language.id, language.codePage));
        LoadedModule tagwell;
        ASSERT_NE(tagwell.handle, nullptr);
        for (const auto& [id, englishText] : english) {
            SCOPED_TRACE(id);
            std::string loaded = Load(tagwell.handle, id);
            if (id >= kFirstHelpText) {  // English only, found on every machine
                EXPECT_EQ(loaded, englishText);
                continue;
            }
            // ASSERT stops the whole test at the first missing text.
            ASSERT_FALSE(loaded.empty());
            std::u16string text = Wide(language.codePage, loaded, MB_ERR_INVALID_CHARS);
            // A missing id inserts an empty text here, so the comparison fails.
            EXPECT_EQ(text, Wide(CP_UTF8, translated[id])) << "characters lost on the way";
            EXPECT_EQ(Narrow(language.codePage, text), loaded) << "no round trip";
            // Checks both ways: an id listed in keepsEnglish must match the English text, and any
            // other id must not.
            EXPECT_EQ(language.keepsEnglish.count(id) != 0, loaded == englishText);
            EXPECT_EQ(Placeholders(text), Placeholders(Wide(CP_UTF8, englishText)));
        }
    }
}

// A language without a table of its own takes another sublanguage of it, else
// English; texts come in the machine's code page either way.
TEST(StringTable, OtherLanguagesFallBackToTheirSublanguageOrEnglish) {
    struct Case {
        LANGID language;
        UINT codePage;
        const char* file;
    } cases[] = {
        {0x409, 1252, "english"},        {0x809, 1252, "english"},
        {0x415, 1250, "english"},        {0x40a, 1252, "spanish-mexico"},
        {0x814, 1252, "norwegian"},      {0xc04, 950, "chinese-traditional"},
    };
    std::map<UINT, std::string> english = SourceTexts("english");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        std::map<UINT, std::string> expected = SourceTexts(c.file);
        TestMachine m(MachineOf(c.language, c.codePage));
        LoadedModule tagwell;
        for (const auto& [id, englishText] : english) {
            // Help ids expect the English text, and the others expect the fallback table's text;
            // both are converted to the machine's code page, so 0x415 expects the English texts in
            // code page 1250.
            const std::string& text = id < kFirstHelpText ? expected[id] : englishText;
            EXPECT_EQ(Load(tagwell.handle, id), Narrow(c.codePage, Wide(CP_UTF8, text))) << id;
        }
    }
}

// The damaged-files warning comes from the store's own profile functions; the
// game-check question is asked the way the shell hook asks it.
TEST(StringTable, WarningAndGameQuestionShowInJapaneseAndRussian) {
    for (auto [language, codePage, file] :
         {std::tuple<LANGID, UINT, const char*>{0x411, 932, "japanese"}, {0x419, 1251, "russian"}}) {
        SCOPED_TRACE(file);
        std::map<UINT, std::string> texts = SourceTexts(file);
        TestMachine m(MachineOf(language, codePage));
        LoadedModule tagwell;
        // Makes the store's profile functions take their texts from the loaded table.
        SetStoreStringModule(tagwell.handle);
        int value = 0;
        // Reading from a missing file returns 0 and shows the damaged-files warning, which the
        // test expects as shown[0].
        EXPECT_EQ(ProfileReadInt("Game", "Missing", -1, "C:\\WINDOWS\\none.ini", &value), 0);
        std::string question = Load(tagwell.handle, 400);
        MessageBoxA(nullptr, question.c_str(), "Vyx", MB_YESNO | MB_ICONQUESTION | MB_SYSTEMMODAL);
        // Reset before the module is freed at the end of this pass.
        SetStoreStringModule(nullptr);

        std::vector<vyx::user32::ui::Shown> shown = vyx::user32::ui::ReadShown();
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[0].caption, "Vyx Information");
        EXPECT_EQ(shown[0].text, Narrow(codePage, Wide(CP_UTF8, texts[302])));
        EXPECT_EQ(shown[0].style, UINT(MB_SYSTEMMODAL | MB_ICONWARNING | MB_OK));
        EXPECT_EQ(shown[1].text, Narrow(codePage, Wide(CP_UTF8, texts[400])));
        EXPECT_EQ(shown[1].buttons.size(), 2u);
    }
}

namespace {

// Filled when OK is pressed; the dialog procedure has no other way to hand the text back.
char g_typed[256];  // what the name dialog read from its edit control

// The tag dialogs' way: texts from the string table, a name typed by the user.
INT_PTR CALLBACK NameDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        // The module handle passed through DialogBoxParamA arrives here as the lParam of
        // WM_INITDIALOG.
        auto tagwell = reinterpret_cast<HMODULE>(lParam);
        SetWindowTextA(dialog, Load(tagwell, 300).c_str());
        SetDlgItemTextA(dialog, 1067, Load(tagwell, 200).c_str());
        SetDlgItemTextA(dialog, IDOK, Load(tagwell, 1).c_str());
        SetDlgItemTextA(dialog, IDCANCEL, Load(tagwell, 2).c_str());
        return TRUE;
    }
    // Only OK reads the edit control; all other messages fall through to the default handling.
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
        GetDlgItemTextA(dialog, 1068, g_typed, sizeof g_typed);
        EndDialog(dialog, IDOK);
    }
    return FALSE;
}

}  // namespace

// A double-byte name (with 0x5C trail bytes) typed into a dialog whose texts
// come from the table, kept in the profile file and read back unchanged.
TEST(StringTable, DoubleByteTextsSurviveDialogProfileAndRecord) {
    const char* name = "\xe8\xa1\xa8\xe7\xa4\xba\xe3\x82\xbd\xe3\x83\x95\xe3\x83\x88";  // 表示ソフト
    std::map<UINT, std::string> texts = SourceTexts("japanese");
    TestMachine m(MachineOf(0x411, 932));
    LoadedModule tagwell;
    std::string error;
    // The script types the name into control 1068 and then clicks control 1 (IDOK).
    ASSERT_TRUE(vyx::user32::ui::AddSteps(std::string("type 1068 \"") + name + "\"\nclick 1",
                                          error))
        << error;
    ASSERT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(131), nullptr, NameDialogProc,
                              reinterpret_cast<LPARAM>(tagwell.handle)),
              IDOK);
    // The bytes the dialog should return on a code page 932 machine.
    std::string expected = Narrow(932, Wide(CP_UTF8, name));
    EXPECT_EQ(g_typed, expected);
    // At least one double-byte character must have 0x5C as its trail byte; otherwise the test
    // would not cover that case.
    EXPECT_NE(expected.find('\\'), std::string::npos);  // the trail bytes under test

    const char* file = "C:\\WINDOWS\\names.ini";
    ASSERT_EQ(ProfileWriteString("NormalSetting", "Tag0", g_typed, file), 1);
    char read[256];
    // The default "Error" would be returned if the key were not found.
    ASSERT_EQ(ProfileReadString("NormalSetting", "Tag0", "Error", read, sizeof read, file), 1);
    EXPECT_EQ(read, expected);

    std::vector<vyx::user32::ui::Shown> shown = vyx::user32::ui::ReadShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, Narrow(932, Wide(CP_UTF8, texts[300])));
    EXPECT_EQ(shown[0].controls[1067], Narrow(932, Wide(CP_UTF8, texts[200])));
    EXPECT_EQ(shown[0].controls[IDCANCEL], Narrow(932, Wide(CP_UTF8, texts[2])));
    EXPECT_EQ(shown[0].controls[1068], expected);
}
