#include "telefit_machine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace telefit_test {

using vyx::testing::DescriptionBuilder;

// The dpi is stored as text under "screen"/"dpi". The install path must stay the same as the one
// RunTelefit starts.
DescriptionBuilder TelefitMachine(int dpi) {
    return DescriptionBuilder()
        .Set("screen", "dpi", std::to_string(dpi))
        .Install("C:\\Program Files\\Vyx\\telefit.exe", "telefit.exe");
}

// Copies machine.txt line by line but drops the entries of the [fonts] section, then writes the
// new faces right after its header. For example, "[fonts]\nArial\n[screen]" with {"Tahoma"}
// becomes "[fonts]\nTahoma\n[screen]". Without a [fonts] header no faces are added.
void UseFonts(const vyx::testing::TestMachine& m, const std::vector<std::string>& faces) {
    std::filesystem::path file = m.Root() / "machine.txt";
    std::ifstream in(file);
    std::string text, line;
    bool inFonts = false;
    while (std::getline(in, line)) {
        // Every header line sets or clears inFonts, so only the lines under "[fonts]" count as its
        // entries. Header lines themselves are always copied.
        if (!line.empty() && line[0] == '[') inFonts = line == "[fonts]";
        // Empty lines inside [fonts] are kept, because only non-empty entries are skipped.
        if (inFonts && !line.empty() && line[0] != '[') continue;
        text += line + "\n";
        if (line == "[fonts]")
            for (const std::string& face : faces) text += face + "\n";
    }
    // The whole file is read and the reader closed before the same file is opened again and
    // truncated.
    in.close();
    std::ofstream(file, std::ios::trunc) << text;
}

DWORD RunTelefit() {
    // The path is quoted because it contains a space. It is a writable array because
    // CreateProcessA may modify the command-line buffer.
    char line[] = "\"C:\\Program Files\\Vyx\\telefit.exe\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessA(nullptr, line, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
        ADD_FAILURE() << "telefit.exe did not start: " << GetLastError();
        // DWORD(-1) also comes back when GetExitCodeProcess fails, since code starts at that
        // value.
        return DWORD(-1);
    }
    WaitForSingleObject(info.hProcess, INFINITE);
    DWORD code = DWORD(-1);
    GetExitCodeProcess(info.hProcess, &code);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    return code;
}

void WriteText(HKEY root, const std::string& key, const std::string& name, const std::string& text) {
    HKEY k;
    // A failed ASSERT here returns only from this helper; the calling test goes on running.
    ASSERT_EQ(RegCreateKeyA(root, key.c_str(), &k), ERROR_SUCCESS);
    // The size counts the terminating NUL, so the stored bytes end in '\0'.
    RegSetValueExA(k, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   DWORD(text.size() + 1));
    RegCloseKey(k);
}

void WriteNumber(HKEY root, const std::string& key, const std::string& name, DWORD value) {
    HKEY k;
    ASSERT_EQ(RegCreateKeyA(root, key.c_str(), &k), ERROR_SUCCESS);
    RegSetValueExA(k, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    RegCloseKey(k);
}

void DeleteValue(HKEY root, const std::string& key, const std::string& name) {
    HKEY k;
    ASSERT_EQ(RegOpenKeyExA(root, key.c_str(), 0, KEY_ALL_ACCESS, &k), ERROR_SUCCESS);
    // A missing value fails the test, and the message names the value.
    EXPECT_EQ(RegDeleteValueA(k, name.c_str()), ERROR_SUCCESS) << name;
    RegCloseKey(k);
}

bool KeyExists(HKEY root, const std::string& key) {
    HKEY k;
    if (RegOpenKeyExA(root, key.c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS) return false;
    RegCloseKey(k);
    return true;
}

void WriteProject(const std::string& project, DWORD install, const std::vector<Shortcut>& shortcuts,
                  bool active) {
    std::string key = std::string(kOrvane) + "\\" + project;
    WriteNumber(HKEY_LOCAL_MACHINE, key, "Install", install);
    WriteNumber(HKEY_LOCAL_MACHINE, key, "ShortcutNum", DWORD(shortcuts.size()));
    for (size_t i = 0; i < shortcuts.size(); ++i) {
        std::string n = "Shortcut" + std::to_string(i + 1);
        WriteText(HKEY_LOCAL_MACHINE, key, n, shortcuts[i].target);
        WriteText(HKEY_LOCAL_MACHINE, key, n + "Name", shortcuts[i].name);
    }
    if (active) WriteText(HKEY_LOCAL_MACHINE, kOrvane, "ActiveProject", project);
}

// Values are enumerated from index 0 until the first call that does not succeed. That is the
// normal end of the list, but also a value whose name or data exceeds the 256- and 1024-byte
// buffers.
Values ValuesOf(HKEY root, const std::string& key) {
    Values values;
    HKEY k;
    if (RegOpenKeyExA(root, key.c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS) return values;
    for (DWORD i = 0;; ++i) {
        char name[256];
        BYTE data[1024];
        DWORD nameSize = sizeof name, type = 0, size = sizeof data;
        if (RegEnumValueA(k, i, name, &nameSize, nullptr, &type, data, &size) != ERROR_SUCCESS) break;
        // The data is kept byte for byte, so a text stored with its terminator keeps the trailing
        // '\0' here.
        values[name] = {type, std::string(reinterpret_cast<char*>(data), size)};
    }
    RegCloseKey(k);
    return values;
}

std::string TextOf(HKEY root, const std::string& key, const std::string& name) {
    Values values = ValuesOf(root, key);
    auto it = values.find(name);
    if (it == values.end()) return "<none>";
    std::string text = it->second.second;
    // Only one trailing NUL is dropped, so "38\0" and "38" both read as "38".
    if (!text.empty() && text.back() == '\0') text.pop_back();
    return text;
}

NONCLIENTMETRICSA NonClientMetrics() {
    NONCLIENTMETRICSA m{};
    // SystemParametersInfoA needs cbSize set before the query.
    m.cbSize = sizeof m;
    // EXPECT rather than ASSERT, so the structure is still returned to the caller.
    EXPECT_TRUE(SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof m, &m, 0));
    return m;
}

ICONMETRICSA IconMetrics() {
    ICONMETRICSA m{};
    m.cbSize = sizeof m;
    EXPECT_TRUE(SystemParametersInfoA(SPI_GETICONMETRICS, sizeof m, &m, 0));
    return m;
}

// Writing the current metrics back with SPIF_UPDATEINIFILE fills the user's WindowMetrics key. The
// round-trip test compares that key before and after.
void StoreCurrentMetrics() {
    NONCLIENTMETRICSA n = NonClientMetrics();
    ICONMETRICSA i = IconMetrics();
    ASSERT_TRUE(SystemParametersInfoA(SPI_SETNONCLIENTMETRICS, sizeof n, &n, SPIF_UPDATEINIFILE));
    ASSERT_TRUE(SystemParametersInfoA(SPI_SETICONMETRICS, sizeof i, &i, SPIF_UPDATEINIFILE));
}

}  // namespace telefit_test
