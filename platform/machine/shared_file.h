// Small files of the machine's session mapped into every process that opens
// them, for counters and flags that several processes read without a call.
#pragma once

#include <cstddef>
#include <filesystem>

namespace vyx::machine {

// Maps the first `size` bytes of `file` (created, zero-filled and reserved on
// disk when missing or shorter, its folder too), shared with every process
// that maps it. Null when the file cannot be made or mapped: a full disk
// fails here, never later as a fault on a page. `fd` gets the file's
// descriptor when asked for, else it is closed.
void* MapSharedFile(const std::filesystem::path& file, size_t size, int* fd = nullptr);

}  // namespace vyx::machine
