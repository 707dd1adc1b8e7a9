// The adapter information block the driver answers to subfunction 0, in the
// layout of the machine's OS family.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "adapter_facts.h"

namespace vyx::displaydriver {

inline constexpr size_t kBlockSize9x = 3362;
inline constexpr size_t kBlockSizeNt = 802;
// The 9x block carries a region at these offsets that the NT block leaves out.
inline constexpr size_t kRegion9xStart = 428;
inline constexpr size_t kRegion9xSize = 2560;

std::vector<uint8_t> BuildInfoBlock(const AdapterFacts& adapter, bool ntLayout);

}  // namespace vyx::displaydriver
