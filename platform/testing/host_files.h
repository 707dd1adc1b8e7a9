// Files of the host, read and written whole by tests that look at what the
// platform left on disk or put a file there for it.
#pragma once

#include <filesystem>
#include <string>

namespace vyx::testing {

// The file's bytes; empty when it cannot be read.
std::string ReadHostFile(const std::filesystem::path& file);
// Replaces the file with the bytes; its folder must exist.
void WriteHostFile(const std::filesystem::path& file, const std::string& bytes);

}  // namespace vyx::testing
