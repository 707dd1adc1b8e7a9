// Machines for the store's tests: the default machine with the test component
// modules in its utility directory, the process-wide paths set and the
// profile seeded, plus readers for the files and boxes the store leaves.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "testing/test_machine.h"

namespace store_test {

using vyx::testing::DescriptionBuilder;

// The default machine's description with the test component modules
// installed; a component named in `missing` is left out.
DescriptionBuilder WithComponents(const std::vector<std::string>& missing = {});

class StoreMachine {
public:
    explicit StoreMachine(const DescriptionBuilder& description = WithComponents());
    ~StoreMachine();

    const vyx::testing::TestMachine& Machine() const { return machine_; }
    // Host path of a Windows path, in the case found on disk.
    std::filesystem::path Host(const std::string& windowsPath) const;
    // A file of the profile directory.
    std::string InProfileDirectory(const std::string& name) const;
    std::string ReadText(const std::string& windowsPath) const;
    void WriteText(const std::string& windowsPath, const std::string& text) const;
    // The "key=value" lines of one section, in file order.
    std::vector<std::string> SectionLines(const std::string& windowsPath,
                                          const std::string& section) const;
    std::vector<std::string> CallLog() const;
    void ClearCallLog() const;

private:
    vyx::testing::TestMachine machine_;
    std::filesystem::path log_;
};

// How many damaged-files warnings the machine has shown so far.
int WarningsShown();

}  // namespace store_test
