/*
 * Test support for the store: WithComponents builds a machine description that installs the fake
 * component modules under the utility directory, and StoreMachine boots that machine, points the
 * fake components' call log at a file inside it, sets the process-wide paths and seeds a fresh
 * profile. Reader methods map Windows paths to host files and split INI text into sections.
 * WarningsShown counts the damaged-files message boxes recorded so far and checks their text and
 * style.
 */
#include "store_machine.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "machine/paths.h"
#include "paths.h"
#include "profileseed.h"
#include "testing/host_files.h"
#include "user32/harness/ui_record.h"

namespace store_test {

namespace fs = std::filesystem;

DescriptionBuilder WithComponents(const std::vector<std::string>& missing) {
    // Each pair is the module's installed name and the fixture library installed under that name;
    // three modules serve the four components.
    const std::pair<const char*, const char*> modules[] = {
        {"vyxudisp.dll", "storefix_disp.dll"},
        {"vyxut3d.dll", "storefix_3d.dll"},
        {"vyxupage.dll", "storefix_page.dll"},
    };
    DescriptionBuilder d;
    d.RemoveSection("install");
    for (const auto& [name, built] : modules) {
        bool leftOut = false;
        // A missing entry must match the installed name exactly, in case as well.
        for (const std::string& m : missing) leftOut = leftOut || m == name;
        if (!leftOut) d.Install(std::string("C:\\Program Files\\Vyx\\utility\\") + name, built);
    }
    return d;
}

StoreMachine::StoreMachine(const DescriptionBuilder& description)
    : machine_(description), log_(machine_.Root() / "component-calls.log") {
    // The fake components append their calls to this file, which CallLog and ClearCallLog work on.
    setenv("VYX_STOREFIX_LOG", log_.c_str(), 1);
    EXPECT_EQ(InitStatusPaths(""), 1);
    EXPECT_EQ(SeedFreshProfile(), 1);
}

// Unsetting the variable stops later code from logging to a destroyed machine's file.
StoreMachine::~StoreMachine() { unsetenv("VYX_STOREFIX_LOG"); }

fs::path StoreMachine::Host(const std::string& windowsPath) const {
    vyx::machine::ResolvedPath resolved;
    vyx::machine::ResolvePath(windowsPath, resolved);
    return resolved.host;
}

std::string StoreMachine::InProfileDirectory(const std::string& name) const {
    return ProfileDirectory() + "\\" + name;
}

std::string StoreMachine::ReadText(const std::string& windowsPath) const {
    // Binary mode keeps each "\r\n"; a missing file gives an empty string.
    std::ifstream in(Host(windowsPath), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void StoreMachine::WriteText(const std::string& windowsPath, const std::string& text) const {
    vyx::testing::WriteHostFile(Host(windowsPath), text);
}

std::vector<std::string> StoreMachine::SectionLines(const std::string& windowsPath,
                                                    const std::string& section) const {
    std::vector<std::string> lines;
    std::istringstream in(ReadText(windowsPath));
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        // Strips the CR of CRLF endings and skips blank lines. Every bracket line switches
        // sections, and lines before the first header are dropped. For example,
        // "[Video]\r\n000V=x\r\n" gives {"000V=x"}. Section names match case-sensitively.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        if (line.front() == '[')
            inside = line == "[" + section + "]";
        else if (inside)
            lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> StoreMachine::CallLog() const {
    std::vector<std::string> lines;
    std::ifstream in(log_);
    // A log file that is absent, as after ClearCallLog, reads as no calls.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

void StoreMachine::ClearCallLog() const { fs::remove(log_); }

int WarningsShown() {
    int count = 0;
    for (const auto& shown : vyx::user32::ui::ReadShown()) {
        // Only boxes with this caption count, and each one counted must have the exact warning
        // text, style and no owner window.
        if (shown.caption != "Vyx Information") continue;
        EXPECT_EQ(shown.text,
                  "Setting management system files may be damaged.\n\nPlease reinstall Vyx VGA "
                  "utility. ");
        EXPECT_EQ(shown.style, DWORD(MB_SYSTEMMODAL | MB_ICONWARNING | MB_OK));
        EXPECT_EQ(shown.owner, 0u);
        ++count;
    }
    return count;
}

}  // namespace store_test
