/*
 * Tests the shell-link object through IShellLinkA and IPersistFile on a fresh TestMachine. Every
 * field set before Save must be read back after Load under a differently cased file name. Bad
 * paths, missing folders and non-shortcut files must give their own error codes without changing
 * the link. Link wraps one object for one test, with the library initialised for its lifetime, and
 * Wide and Text help with wide file names and the text getters.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "testing/test_machine.h"
#include "win32.h"
#include "win32/shlobj.h"

using vyx::testing::TestMachine;

namespace {

// A shell-link object and its IPersistFile for one test, the library
// initialised around them.
class Link {
public:
    // The constructor only records failures; a test calls Ready before touching either pointer,
    // since either may be left null.
    Link() {
        EXPECT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
        EXPECT_EQ(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                   reinterpret_cast<void**>(&link_)),
                  S_OK);
        if (link_) {
            EXPECT_EQ(link_->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file_)), S_OK);
        }
    }
    // Releases both interfaces before CoUninitialize ends the initialisation made by the
    // constructor.
    ~Link() {
        if (file_) file_->Release();
        if (link_) link_->Release();
        CoUninitialize();
    }
    IShellLinkA* operator->() const { return link_; }
    IPersistFile* File() const { return file_; }
    bool Ready() const { return link_ && file_; }

private:
    IShellLinkA* link_ = nullptr;
    IPersistFile* file_ = nullptr;
};

std::u16string Wide(const char* text) {
    std::u16string wide;
    // Each byte's value becomes one UTF-16 code unit, which suits the ASCII paths used here.
    for (const char* c = text; *c; ++c) wide += char16_t(static_cast<unsigned char>(*c));
    return wide;
}

std::string Text(HRESULT (IShellLinkA::*get)(LPSTR, int), IShellLinkA* link) {
    char text[MAX_PATH];
    // Filled with 'x', not zero, so an empty result can only come from a terminator the getter
    // wrote.
    std::memset(text, 'x', sizeof text);
    EXPECT_EQ((link->*get)(text, sizeof text), S_OK);
    return text;
}

}  // namespace

TEST(ShellLink, SavedFieldsLoadBack) {
    TestMachine m;
    // Creates the target on the host drive so that SetPath finds it and answers S_OK, not S_FALSE.
    std::ofstream(m.DriveC() / "WINDOWS" / "notepad.exe") << "program";
    {
        // This object is released at the end of the block, so the later load works on a new
        // object.
        Link link;
        ASSERT_TRUE(link.Ready());
        EXPECT_EQ(link->SetPath("c:\\windows\\NOTEPAD.EXE"), S_OK) << "an existing target";
        link->SetDescription("Notes");
        link->SetWorkingDirectory("C:\\WINDOWS");
        link->SetArguments("readme.txt");
        link->SetIconLocation("C:\\WINDOWS\\notepad.exe", 2);
        link->SetShowCmd(SW_SHOWMINNOACTIVE);
        link->SetHotkey(0x0641);
        // IsDirty is S_OK after the setters and S_FALSE once Save has written them.
        EXPECT_EQ(link.File()->IsDirty(), S_OK);
        EXPECT_EQ(link.File()->Save(Wide("C:\\WINDOWS\\Desktop\\Notes.lnk").c_str(), TRUE), S_OK);
        EXPECT_EQ(link.File()->IsDirty(), S_FALSE);
    }
    Link loaded;
    ASSERT_TRUE(loaded.Ready());
    // Loaded under a name cased differently from the saved one.
    ASSERT_EQ(loaded.File()->Load(Wide("C:\\WINDOWS\\DESKTOP\\notes.lnk").c_str(), STGM_READ), S_OK);
    char path[MAX_PATH] = "";
    EXPECT_EQ(loaded->GetPath(path, sizeof path, nullptr, 0), S_OK);
    // GetPath gives the target's full path, compared without case because SetPath got it in other
    // case.
    EXPECT_EQ(lstrcmpiA(path, "C:\\WINDOWS\\notepad.exe"), 0) << path << ": the full path";
    EXPECT_EQ(Text(&IShellLinkA::GetDescription, loaded.operator->()), "Notes");
    EXPECT_EQ(Text(&IShellLinkA::GetWorkingDirectory, loaded.operator->()), "C:\\WINDOWS");
    EXPECT_EQ(Text(&IShellLinkA::GetArguments, loaded.operator->()), "readme.txt");
    int icon = 0, show = 0;
    WORD hotkey = 0;
    char iconPath[MAX_PATH] = "";
    EXPECT_EQ(loaded->GetIconLocation(iconPath, sizeof iconPath, &icon), S_OK);
    EXPECT_STREQ(iconPath, "C:\\WINDOWS\\notepad.exe");
    EXPECT_EQ(icon, 2);
    loaded->GetShowCmd(&show);
    loaded->GetHotkey(&hotkey);
    EXPECT_EQ(show, SW_SHOWMINNOACTIVE);
    EXPECT_EQ(hotkey, 0x0641);
    LPOLESTR current = nullptr;
    ASSERT_EQ(loaded.File()->GetCurFile(&current), S_OK);
    // GetCurFile gives the name exactly as passed to Load; the caller frees it with CoTaskMemFree.
    EXPECT_EQ(std::u16string(current), Wide("C:\\WINDOWS\\DESKTOP\\notes.lnk"));
    CoTaskMemFree(current);
}

TEST(ShellLink, FailuresAreReportedAndChangeNothing) {
    TestMachine m;
    Link link;
    ASSERT_TRUE(link.Ready());
    EXPECT_EQ(link->SetPath("C:\\Missing\\app.exe"), S_FALSE) << "kept, though not there";
    // A MAX_PATH-long name (260 characters) leaves no room for the terminator and is refused, as
    // is an empty one; neither replaces the earlier path.
    EXPECT_EQ(link->SetPath(std::string(MAX_PATH, 'a').c_str()), E_INVALIDARG);
    EXPECT_EQ(link->SetPath(""), E_INVALIDARG);
    char path[MAX_PATH] = "";
    link->GetPath(path, sizeof path, nullptr, 0);
    EXPECT_STREQ(path, "C:\\Missing\\app.exe");

    // Save cases pass TRUE to remember the file; the last Load case goes through "..", and the
    // file it names does not exist either.
    struct Case {
        const char* file;
        bool save;
        HRESULT expected;
    } cases[] = {
        {"C:\\NoFolder\\a.lnk", true, STG_E_PATHNOTFOUND},
        {"C:\\WINDOWS", true, STG_E_ACCESSDENIED},
        {"C:\\WINDOWS\\none.lnk", false, STG_E_FILENOTFOUND},
        {"C:\\WINDOWS\\SYSTEM\\..\\win.lnk", false, STG_E_FILENOTFOUND},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::u16string wide = Wide(c.file);
        EXPECT_EQ(c.save ? link.File()->Save(wide.c_str(), TRUE)
                         : link.File()->Load(wide.c_str(), STGM_READ),
                  c.expected);
    }
    std::ofstream(m.DriveC() / "WINDOWS" / "text.lnk") << "not a shortcut";
    // A file without a link header gives E_FAIL rather than a storage error.
    EXPECT_EQ(link.File()->Load(Wide("C:\\WINDOWS\\text.lnk").c_str(), STGM_READ), E_FAIL);
    link->GetPath(path, sizeof path, nullptr, 0);
    EXPECT_STREQ(path, "C:\\Missing\\app.exe") << "a failed load keeps the link";
    // Set to a non-null value so the test sees GetCurFile write nullptr, since no save or load has
    // succeeded on this object.
    LPOLESTR current = reinterpret_cast<LPOLESTR>(1);
    EXPECT_EQ(link.File()->GetCurFile(&current), S_FALSE);
    EXPECT_EQ(current, nullptr);
}
