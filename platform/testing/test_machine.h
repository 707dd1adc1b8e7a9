// A machine of its own for one test: a fresh temporary root, attached to the
// test's process, removed afterwards (kept when VYX_KEEP_TEST_MACHINES is set).
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vyx::testing {

// Edits a description, starting from the default machine's without its
// installed files: a test installs what it uses (Install), so it never needs
// modules that its build did not make.
class DescriptionBuilder {
public:
    DescriptionBuilder();
    // A description file as `vyxmachine create --from` takes it: its installed
    // files, and the registry that the driver's installation seeds for the
    // adapters the description has when the machine is made.
    static DescriptionBuilder FromFile(const std::filesystem::path& file);

    // Sets one field; the section is added when missing ("adapter 2", "machine").
    DescriptionBuilder& Set(const std::string& section, const std::string& key,
                            const std::string& value);
    DescriptionBuilder& RemoveSection(const std::string& section);
    DescriptionBuilder& Os(const std::string& name) { return Set("machine", "os", name); }
    // Links a built program or module into the machine ("C:\\X\\a.dll", "a.dll").
    DescriptionBuilder& Install(const std::string& windowsPath, const std::string& builtFile);
    // Registry text (REGEDIT4) the machine starts with; the default machine's by default.
    DescriptionBuilder& SeedRegistry(const std::string& regText);

    std::string Text() const;
    std::string Seed() const;

private:
    struct Section {
        std::string name;
        std::vector<std::pair<std::string, std::string>> fields;
        std::vector<std::string> lines;  // list sections such as [fonts]
    };
    Section& Find(const std::string& name);
    void Parse(std::string_view text, bool keepInstalls);
    std::vector<Section> sections_;
    std::string seed_;
    bool seedFollowsAdapters_ = false;
};

class TestMachine {
public:
    explicit TestMachine(const DescriptionBuilder& description = DescriptionBuilder());
    ~TestMachine();
    TestMachine(const TestMachine&) = delete;
    TestMachine& operator=(const TestMachine&) = delete;

    const std::filesystem::path& Root() const { return root_; }
    std::filesystem::path DriveC() const { return root_ / "drive_c"; }
    // Host path of a Windows path below C:, without case lookup ("WINDOWS\\x.ini").
    std::filesystem::path HostPathOnC(const std::string& relative) const;

private:
    std::filesystem::path root_;
};

// Folder holding the built programs and modules (bin/ of the build).
std::filesystem::path BuiltBinaryDir();

}  // namespace vyx::testing
