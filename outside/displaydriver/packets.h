// The utility escape's packets as the driver reads them: sizes, codes and
// little-endian words. Every handler checks its packet strictly and answers
// kMalformed when the packet does not have its shape.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "adapter_facts.h"

namespace vyx::displaydriver {

inline constexpr int kUtilityEscape = 0x6307;
inline constexpr uint32_t kRemapped = 0x10000;  // added to some codes on remapping adapters

inline constexpr int kUnknown = 0;     // the driver does not know the request
inline constexpr int kAnswered = 1;
inline constexpr int kMalformed = -1;  // a packet without its size or shape
inline constexpr int kNoValue = -2;    // the value channel holds no such name
inline constexpr int kWriteFailed = -3;

struct Packet {
    const uint8_t* in;
    int inSize;
    uint8_t* out;
    int outSize;

    uint32_t Word(size_t index) const {
        uint32_t w;
        std::memcpy(&w, in + 4 * index, 4);
        return w;
    }
    void PutWord(size_t offset, uint32_t value) const { std::memcpy(out + offset, &value, 4); }
};

// Subfunctions of the value channel (9 or 10, by driver version).
int ValueChannel(const AdapterFacts& adapter, const Packet& p);

}  // namespace vyx::displaydriver
