// The driver value channel. Set: code, 1, length n, n bytes, UTF-16 name.
// Get: code, 0, 0, UTF-16 name at 12; the output's first word holds the
// caller's capacity and receives the value's length, the bytes follow.
#include <algorithm>
#include <string>

#include "packets.h"
#include "value_store.h"

namespace vyx::displaydriver {
namespace {

constexpr int kPacketSize = 512;
constexpr size_t kMaxNameUnits = 256;

// Reads the name from `offset` to its terminator or the packet's end, as
// UTF-8; false when it is empty or longer than a name may be.
bool ReadName(const Packet& p, size_t offset, std::string& name) {
    size_t units = 0;
    for (; offset + 1 < size_t(kPacketSize); offset += 2, ++units) {
        unsigned u = p.in[offset] | (unsigned(p.in[offset + 1]) << 8);
        if (u == 0) break;
        if (u < 0x80) {
            name += char(u);
        } else if (u < 0x800) {
            name += char(0xC0 | (u >> 6));
            name += char(0x80 | (u & 0x3F));
        } else {
            name += char(0xE0 | (u >> 12));
            name += char(0x80 | ((u >> 6) & 0x3F));
            name += char(0x80 | (u & 0x3F));
        }
    }
    return units > 0 && units <= kMaxNameUnits;
}

int SetValue(const AdapterFacts& adapter, const Packet& p) {
    uint32_t length = p.Word(2);
    if (length > uint32_t(kPacketSize - 12 - 2)) return kMalformed;
    std::string name;
    if (!ReadName(p, 12 + length, name)) return kMalformed;
    Bytes value(p.in + 12, p.in + 12 + length);
    return WriteDriverValue(adapter, name, value) ? kAnswered : kWriteFailed;
}

int GetValue(const AdapterFacts& adapter, const Packet& p) {
    std::string name;
    if (p.Word(2) != 0 || !ReadName(p, 12, name)) return kMalformed;
    uint32_t capacity;
    std::memcpy(&capacity, p.out, 4);
    std::optional<Bytes> value = ReadDriverValue(adapter, name);
    if (!value) return kNoValue;
    size_t copied = std::min<size_t>({value->size(), size_t(capacity), size_t(kPacketSize - 4)});
    std::memset(p.out, 0, kPacketSize);
    p.PutWord(0, uint32_t(value->size()));
    std::memcpy(p.out + 4, value->data(), copied);
    return kAnswered;
}

}  // namespace

int ValueChannel(const AdapterFacts& adapter, const Packet& p) {
    if (p.inSize != kPacketSize || p.outSize < kPacketSize) return kMalformed;
    switch (p.Word(1)) {
    case 0:
        return GetValue(adapter, p);
    case 1:
        return SetValue(adapter, p);
    default:
        return kMalformed;
    }
}

}  // namespace vyx::displaydriver
