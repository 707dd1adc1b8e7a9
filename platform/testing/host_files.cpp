#include "host_files.h"

#include <fstream>
#include <sstream>

#include "machine/file_changes.h"

namespace vyx::testing {

std::string ReadHostFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteHostFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
    // Said to the machine, as its own file functions do, so that no process
    // keeps reading what it cached of the old file.
    machine::NoteFileChange();
}

}  // namespace vyx::testing
