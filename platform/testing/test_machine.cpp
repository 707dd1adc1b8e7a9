/*
 * DescriptionBuilder keeps a machine description as ordered sections, each holding key = value
 * fields and plain lines. It parses the description from text and writes it back with Text. Seed
 * is either registry text given explicitly or derived from the parsed description. TestMachine
 * makes a unique temporary folder and attaches a machine to it from Text and Seed. It removes the
 * folder on destruction unless VYX_KEEP_TEST_MACHINES is set.
 */
#include "test_machine.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <sstream>

#include "machine/machine.h"

namespace vyx::testing {

namespace fs = std::filesystem;

// Parsing without keepInstalls drops the default description's install lines.
DescriptionBuilder::DescriptionBuilder() : seed_(machine::DefaultSeedRegistryText()) {
    Parse(machine::DefaultDescriptionText(), false);
}

DescriptionBuilder DescriptionBuilder::FromFile(const fs::path& file) {
    std::string text;
    if (!machine::ReadWholeFile(file, text))
        throw std::runtime_error("test machine: cannot read " + file.string());
    DescriptionBuilder d;
    // Clears the sections the default constructor parsed, so only the file's description remains.
    d.sections_.clear();
    d.Parse(text, true);
    // The seed is derived from the file's description when asked for, unless SeedRegistry replaces
    // it.
    d.seedFollowsAdapters_ = true;
    return d;
}

std::string DescriptionBuilder::Seed() const {
    // When it follows adapters, the current text is parsed again on each call, so edits made after
    // FromFile count.
    if (!seedFollowsAdapters_) return seed_;
    machine::DescriptionError error;
    auto parsed = machine::ParseDescription(Text(), "description", error);
    if (!parsed) throw std::runtime_error("test machine: " + error.message);
    return machine::SeedRegistryFor(*parsed);
}

void DescriptionBuilder::Parse(std::string_view text, bool keepInstalls) {
    std::istringstream in{std::string(text)};
    std::string line;
    while (std::getline(in, line)) {
        auto hash = line.find('#');
        // A '#' cuts the line anywhere, even inside a value.
        if (hash != std::string::npos) line.erase(hash);
        while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
        if (line.empty()) continue;
        // Tested before this line is handled, so the lines after an install header belong to it.
        bool install = !sections_.empty() && sections_.back().name == "install";
        if (line.front() == '[') {
            // Drops the first and last characters: "[adapter 2]" gives "adapter 2".
            sections_.push_back({line.substr(1, line.size() - 2), {}, {}});
        } else if (install) {
            if (keepInstalls) sections_.back().lines.push_back(line);
        } else if (auto eq = line.find(" = "); eq != std::string::npos) {
            // Split at the first " = ": "a = b = c" gives key "a" and value "b = c".
            sections_.back().fields.emplace_back(line.substr(0, eq), line.substr(eq + 3));
        } else {
            sections_.back().lines.push_back(line);
        }
    }
}

// A missing section is appended, so new sections come last in Text.
DescriptionBuilder::Section& DescriptionBuilder::Find(const std::string& name) {
    for (Section& s : sections_)
        if (s.name == name) return s;
    sections_.push_back({name, {}, {}});
    return sections_.back();
}

DescriptionBuilder& DescriptionBuilder::Set(const std::string& section, const std::string& key,
                                            const std::string& value) {
    Section& s = Find(section);
    for (auto& field : s.fields) {
        if (field.first == key) {
            field.second = value;
            return *this;
        }
    }
    s.fields.emplace_back(key, value);
    return *this;
}

DescriptionBuilder& DescriptionBuilder::Install(const std::string& windowsPath,
                                                const std::string& builtFile) {
    // Stored as a plain line, in the same "path = file" form that Parse keeps for install
    // sections.
    Find("install").lines.push_back(windowsPath + " = " + builtFile);
    return *this;
}

DescriptionBuilder& DescriptionBuilder::SeedRegistry(const std::string& regText) {
    seed_ = regText;
    // An explicit seed stops the seed from following the adapters.
    seedFollowsAdapters_ = false;
    return *this;
}

DescriptionBuilder& DescriptionBuilder::RemoveSection(const std::string& section) {
    std::erase_if(sections_, [&](const Section& s) { return s.name == section; });
    return *this;
}

std::string DescriptionBuilder::Text() const {
    std::string out;
    for (const Section& s : sections_) {
        out += "[" + s.name + "]\n";
        for (const auto& [key, value] : s.fields) out += key + " = " + value + "\n";
        for (const std::string& line : s.lines) out += line + "\n";
        // A blank line separates sections in the output.
        out += "\n";
    }
    return out;
}

TestMachine::TestMachine(const DescriptionBuilder& description) {
    std::string pattern = (fs::temp_directory_path() / "vyx-test-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so pattern then holds the folder's name.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    root_ = pattern;
    std::string text = description.Text();
    auto result = machine::Attach(root_, {text, description.Seed()});
    if (!result.machine) throw std::runtime_error("test machine: " + result.error);
}

TestMachine::~TestMachine() {
    if (getenv("VYX_KEEP_TEST_MACHINES")) return;
    std::error_code ec;
    // The error_code form keeps the destructor from throwing when removal fails.
    fs::remove_all(root_, ec);
}

fs::path TestMachine::HostPathOnC(const std::string& relative) const {
    std::string path = relative;
    // Backslashes become slashes; letter case is kept as given.
    for (char& c : path)
        if (c == '\\') c = '/';
    return DriveC() / path;
}

fs::path BuiltBinaryDir() {
    const char* dir = getenv("VYX_BIN_DIR");
    // An empty path when VYX_BIN_DIR is unset.
    return dir ? fs::path(dir) : fs::path();
}

}  // namespace vyx::testing
