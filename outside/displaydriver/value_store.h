// The values the driver keeps for programs (its value channel), per adapter,
// in the machine's session folder: <root>/session/driver/adapterN.values.
// Every read sees the file as it is now; a write replaces the file at once,
// under a lock, so no process loses another's value.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "adapter_facts.h"

namespace vyx::displaydriver {

using Bytes = std::vector<uint8_t>;

// Names ignore case (ASCII letters), as the driver's own names do.
std::optional<Bytes> ReadDriverValue(const AdapterFacts& adapter, const std::string& name);
bool WriteDriverValue(const AdapterFacts& adapter, const std::string& name,
                      const Bytes& value);

}  // namespace vyx::displaydriver
