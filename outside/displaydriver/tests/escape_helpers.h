// Sending utility escapes as a program does: a device context for the
// display name, one ExtEscape, the device context deleted.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "win32.h"

namespace vyx::testing {

using Bytes = std::vector<uint8_t>;

struct Reply {
    int result = 0;
    Bytes out;
};

// A packet of `size` bytes that starts with `words` (little-endian).
inline Bytes Packet(std::initializer_list<uint32_t> words, size_t size) {
    Bytes p(size, 0);
    size_t offset = 0;
    for (uint32_t w : words) {
        if (offset + 4 <= size) std::memcpy(&p[offset], &w, 4);
        offset += 4;
    }
    return p;
}

inline void PutUtf16(Bytes& packet, size_t offset, const std::string& ascii) {
    for (size_t i = 0; i < ascii.size() && offset + 2 * i + 1 < packet.size(); ++i)
        packet[offset + 2 * i] = uint8_t(ascii[i]);
}

inline uint32_t WordAt(const Bytes& b, size_t offset) {
    uint32_t w;
    std::memcpy(&w, &b[offset], 4);
    return w;
}

// The output buffer starts as `outStart` (zero-filled to `outSize`) and is
// guarded by bytes after it that the driver must not touch.
inline Reply Send(const char* device, const Bytes& in, int outSize, Bytes outStart = {},
                  int escape = 0x6307) {
    constexpr size_t kGuard = 16;
    outStart.resize(size_t(outSize) + kGuard, 0);
    std::memset(outStart.data() + outSize, 0xcc, kGuard);
    HDC dc = CreateDCA(device, nullptr, nullptr, nullptr);
    if (!dc) return {-1000, {}};
    Reply r;
    r.result = ExtEscape(dc, escape, int(in.size()), reinterpret_cast<LPCSTR>(in.data()), outSize,
                         reinterpret_cast<LPSTR>(outStart.data()));
    DeleteDC(dc);
    for (size_t i = 0; i < kGuard; ++i)
        if (outStart[size_t(outSize) + i] != 0xcc) r.result = -2000;  // guard bytes overwritten
    outStart.resize(size_t(outSize));
    r.out = std::move(outStart);
    return r;
}

}  // namespace vyx::testing
