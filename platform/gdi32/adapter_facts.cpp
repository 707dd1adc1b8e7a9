/*
 * Turns one adapter section of the machine description into AdapterFacts. If accel_3d is present
 * it must parse as a boolean, or the read fails with a message naming file and line.
 * FactsForAdapter reads every adapter, not only the one asked for, so a bad field anywhere ends
 * the process with code 70.
 */
#include "adapter_facts.h"

#include <cstdio>
#include <cstdlib>

#include "machine/machine.h"

namespace vyx::gdi32 {

std::optional<AdapterFacts> ReadAdapterFacts(const machine::Adapter& adapter,
                                             const std::string& file,
                                             machine::DescriptionError& error) {
    AdapterFacts f;
    f.index = adapter.index;
    f.makerDriver = adapter.makerDriver;
    // When accel_3d is absent, the default of true stays.
    const machine::Entry* e = adapter.fields.Find("accel_3d");
    if (e && !machine::ParseBool(e->value, f.accel3d)) {
        error.message = file + ":" + std::to_string(e->line) + ": '" + e->key +
                        "' must be yes or no, not '" + e->value + "'";
        return std::nullopt;
    }
    return f;
}

std::optional<AdapterFacts> FactsForAdapter(int index) {
    const machine::Machine& current = machine::Current();
    std::optional<AdapterFacts> found;
    for (const machine::Adapter& a : current.Desc().adapters) {
        machine::DescriptionError error;
        auto f = ReadAdapterFacts(a, current.Desc().file, error);
        if (!f) {
            std::fprintf(stderr, "vyx: cannot use the machine at %s: %s\n",
                         current.Root().c_str(), error.message.c_str());
            std::_Exit(70);
        }
        // If two adapters share an index, the later one's facts are kept.
        if (a.index == index) found = f;
    }
    return found;
}

}  // namespace vyx::gdi32
