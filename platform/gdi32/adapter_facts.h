// What gdi32 and DirectDraw read of a display adapter: whether the maker's
// driver is installed (the machine's field) and DirectDraw's accel_3d. The
// driver module reads the rest of the adapter's section itself.
#pragma once

#include <optional>
#include <string>

#include "machine/description.h"

namespace vyx::gdi32 {

struct AdapterFacts {
    int index = 0;
    bool makerDriver = true;
    bool accel3d = true;  // DirectDraw reports hardware acceleration
};

// Reads one adapter's fields; on failure `error` names the description file and line.
std::optional<AdapterFacts> ReadAdapterFacts(const machine::Adapter& adapter,
                                             const std::string& file,
                                             machine::DescriptionError& error);

// The facts of an adapter of the current machine, or nothing when the machine
// has no such adapter. A bad field is fatal for a program, as a bad machine
// is: the message names the file and line.
std::optional<AdapterFacts> FactsForAdapter(int index);

}  // namespace vyx::gdi32
