// Small files of the machine's session mapped into every process that opens
// them, for counters, flags and tables that several processes share.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace vyx::machine {

// Why a mapping failed: the step and the system's error number.
struct SharedFileError {
    const char* step = "";  // "cannot open", "cannot reserve its space", "cannot map"
    int code = 0;

    std::string Text() const;  // "cannot reserve its space: File too large"
};

// Maps the first `size` bytes of `file` (created for the user alone,
// zero-filled and reserved on disk when missing or shorter, its folder too),
// shared with every process that maps it. Null when the file cannot be made
// or mapped, with the reason in `error` when asked for: a full disk fails
// here, never later as a fault on a page. `fd` gets the file's descriptor
// when asked for, else it is closed.
void* MapSharedFile(const std::filesystem::path& file, size_t size, int* fd = nullptr,
                    SharedFileError* error = nullptr);

}  // namespace vyx::machine
