// Copies of page modules made during one run, named relative to the
// system directory; each is deleted when the list ends.
#pragma once

#include <string>
#include <vector>

class TempModuleList {
public:
    TempModuleList() = default;
    ~TempModuleList();
    TempModuleList(const TempModuleList&) = delete;
    TempModuleList& operator=(const TempModuleList&) = delete;

    void Add(const std::string& fileName) { m_files.push_back(fileName); }

private:
    std::vector<std::string> m_files;
};

// The system directory, or empty when it cannot be read.
std::string SystemDirectoryPath();
