// Faults of the machine's registry for Magnivue's tests, put in the store
// itself so that every process of the machine meets them: a key that can be
// neither opened nor created, and a value that cannot be written.
#pragma once

#include <filesystem>
#include <string>

namespace magnivue::testing {

// No key of this name (any case) can be created anywhere.
void RefuseKey(const std::filesystem::path& machineRoot, const std::string& name);
// No value of this name (any case) can be written anywhere.
void RefuseValue(const std::filesystem::path& machineRoot, const std::string& name);

}  // namespace magnivue::testing
