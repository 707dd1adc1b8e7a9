// The registry as REGEDIT4 text: the internal API that the machine tool and
// the tests use to load and dump a machine's registry without handles.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "store.h"

namespace vyx::advapi32 {

// Applies registry text as one transaction: REGEDIT4 in the machine's code
// page, or the NT family's UTF-16LE form (byte-order mark, header "Windows
// Registry Editor Version 5.00"). A damaged file changes nothing and is
// reported as ERROR_INVALID_DATA with "FILE:LINE: what" in `message`.
LONG ImportInto(Store& store, std::string_view text, const std::string& file, std::string& message);
// The whole registry as REGEDIT4 text, keys in the order of their folded names;
// with `unicode` in the NT family's UTF-16LE form instead. A name or text
// that the form cannot carry is ERROR_INVALID_DATA, said in `message`.
LONG ExportFrom(Store& store, std::string& out, std::string& message, bool unicode = false);

// Opens, and on first use creates, the current machine's registry.
LONG OpenRegistry(std::string& message);

// The same on the current machine's registry. A file that cannot be read is
// ERROR_FILE_NOT_FOUND; a registry that cannot be opened gives its own error.
LONG ImportRegText(std::string_view text, const std::string& file, std::string& message);
LONG ImportRegFile(const std::filesystem::path& file, std::string& message);
LONG ExportRegText(std::string& out, std::string& message, bool unicode = false);

}  // namespace vyx::advapi32
