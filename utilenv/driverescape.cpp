// The utility escape: one ExtEscape per request, on a device context made for
// the channel's device name, and the packets of each driver query.
#include <cstring>

#include "chipfamily.h"
#include "devicecontext.h"
#include "handles.h"

namespace {

// Reply buffer size of the 9x path-state query and of the path-flags query; only the first DWORD
// of the reply is read.
constexpr int kPathReplySize = 4176;
// The path-flags request is zero-filled to this size, and only its first DWORD, the subfunction,
// is set.
constexpr int kPathFlagsRequestSize = 556;
// Capacity of the UTF-16 name buffer in units; a name that needs more fails to convert.
constexpr int kMaxNameUnits = 256;
constexpr int kValueHeaderSize = 12;  // code, direction, length

// The value name as UTF-16 from the ANSI code page, without terminator;
// -1 when it does not convert or is longer than the channel allows.
int NameToUtf16(const char* name, WCHAR (&units)[kMaxNameUnits]) {
    int length = lstrlenA(name);
    // An empty name converts to no units, and the packet then carries no name.
    if (length == 0) return 0;
    // MultiByteToWideChar returns 0 when the output buffer is too small as well as on bad input,
    // so a 300-character name gives -1. The explicit length keeps the terminator out of both the
    // conversion and the count.
    int count = MultiByteToWideChar(CP_ACP, 0, name, length, units, kMaxNameUnits);
    return count > 0 ? count : -1;
}

// Writes a DWORD at any byte offset; memcpy avoids an unaligned store.
void PutDword(BYTE* packet, int offset, DWORD value) {
    std::memcpy(packet + offset, &value, sizeof value);
}

// Reads a DWORD back from any byte offset in the same way.
DWORD GetDword(const BYTE* packet, int offset) {
    DWORD value;
    std::memcpy(&value, packet + offset, sizeof value);
    return value;
}

// Lays out code, direction and length, then the data, then the name; false
// when they do not fit the fixed packet.
bool BuildValuePacket(BYTE (&packet)[kValuePacketSize], DWORD code, DWORD direction,
                      const char* name, const void* data, DWORD size) {
    WCHAR units[kMaxNameUnits];
    int count = NameToUtf16(name, units);
    if (count < 0) return false;
    size_t nameBytes = size_t(count) * sizeof(WCHAR);
    // The fit is checked before anything is written. For a five-character name and 4 data bytes
    // the packet needs 12 + 4 + 10 = 26 bytes.
    if (kValueHeaderSize + size_t(size) + nameBytes > sizeof packet) return false;
    // Zeroing first leaves every byte after the name zero, so the unterminated name is followed by
    // a zero unit whenever room remains.
    std::memset(packet, 0, sizeof packet);
    PutDword(packet, 0, code);
    PutDword(packet, 4, direction);
    PutDword(packet, 8, size);
    if (size) std::memcpy(packet + kValueHeaderSize, data, size);
    // The name begins right after the data, so its offset depends on size.
    std::memcpy(packet + kValueHeaderSize + size, units, nameBytes);
    return true;
}

}  // namespace

// Opens a fresh device context on each call, and UniqueDC deletes it on return. Returns 0 when
// there is no device name or no context; otherwise it returns what ExtEscape returns for
// UTILITY_ESCAPE.
int DriverEscapeChannel::SendEscape(const void* input, int inputSize, void* output,
                                    int outputSize) const {
    if (m_deviceName.empty()) return 0;
    UniqueDC dc(CreateDCA(m_deviceName.c_str(), nullptr, nullptr, nullptr));
    if (!dc) return 0;
    return ExtEscape(dc.get(), UTILITY_ESCAPE, inputSize, static_cast<LPCSTR>(input), outputSize,
                     static_cast<LPSTR>(output));
}

// Example: on the Q3 family, code 20 becomes 0x10014 and 37 becomes 0x10025, while code 24 and
// every code on other families pass through unchanged.
DWORD DriverEscapeChannel::RemapSubfunction(DWORD code) const {
    // The Q3 driver moved these subfunctions to their own range.
    bool remapped = (code >= 19 && code <= 23) || code == 37;
    return remapped && ChipFamilyOf(m_pciId) == ChipFamily::Q3 ? code + 0x10000 : code;
}

// The block is cleared first so that a short or failed reply leaves zeros. The request is the bare
// subfunction code.
int DriverEscapeChannel::QueryAdapterInfo(BYTE* block, int blockSize) const {
    DWORD request = UTIL_ADAPTER_INFO;
    std::memset(block, 0, blockSize);
    return SendEscape(&request, sizeof request, block, blockSize);
}

// Both words are set only when the escape returns exactly 1; any other result zeroes them.
int DriverEscapeChannel::QueryOutputPair(DWORD argument, WORD& first, WORD& second) const {
    DWORD request[4] = {UTIL_OUTPUT_PAIR, 0, 0, argument};
    WORD reply[4] = {};
    int result = SendEscape(request, sizeof request, reply, sizeof reply);
    first = result == 1 ? reply[0] : 0;
    second = result == 1 ? reply[1] : 0;
    return result;
}

// The state is stored whenever the escape returns non-zero; otherwise the caller's value is left
// as it was.
int DriverEscapeChannel::QueryPathState(DWORD& state) const {
    DWORD request[4] = {UTIL_PATH_STATE, 0, 0, 0};
    DWORD reply[2] = {};
    int result = SendEscape(request, sizeof request, reply, sizeof reply);
    if (result != 0) state = reply[0];
    return result;
}

// Works like QueryPathState, but with a five-DWORD request and a kPathReplySize reply whose first
// DWORD is the state.
int DriverEscapeChannel::QueryPathState9x(DWORD& state) const {
    DWORD request[5] = {UTIL_PATH_STATE_9X, 0, 0, 0, 0};
    BYTE reply[kPathReplySize] = {};
    int result = SendEscape(request, sizeof request, reply, sizeof reply);
    if (result != 0) state = GetDword(reply, 0);
    return result;
}

// Unlike the path-state queries, the flags are taken only on a positive result.
int DriverEscapeChannel::QueryPathFlags(DWORD& flags) const {
    BYTE request[kPathFlagsRequestSize] = {};
    PutDword(request, 0, UTIL_PATH_FLAGS);
    BYTE reply[kPathReplySize] = {};
    int result = SendEscape(request, sizeof request, reply, sizeof reply);
    if (result > 0) flags = GetDword(reply, 0);
    return result;
}

// Sends the subfunction remapped for the chip family, with argument 1. The escape's result is
// ignored; because the reply starts at 0, a failed escape reads as no zoom support.
DWORD DriverEscapeChannel::QueryZoomSupport() const {
    DWORD request[2] = {RemapSubfunction(UTIL_ZOOM_SUPPORT), 1};
    DWORD reply = 0;
    SendEscape(request, sizeof request, &reply, sizeof reply);
    return reply;
}

// Drivers older than kValueChannelNewVersion use the old value subfunction and newer ones use
// UTIL_PATH_STATE. Direction 1 marks a set, direction 0 a get. A name or data that does not fit
// returns 0 without sending anything.
int DriverEscapeChannel::SetDriverValue(const char* name, const void* data, DWORD size) const {
    DWORD code = m_driverVersion < kValueChannelNewVersion ? UTIL_VALUE_CHANNEL_OLD
                                                           : UTIL_PATH_STATE;
    BYTE request[kValuePacketSize];
    if (!BuildValuePacket(request, code, 1, name, data, size)) return 0;
    BYTE reply[kValuePacketSize] = {};
    return SendEscape(request, sizeof request, reply, sizeof reply);
}

// The caller's capacity goes out in the first DWORD of the reply buffer, and the driver's length
// comes back in the same place with the data after it. A result of 0 or less returns at once,
// leaving data and size untouched.
int DriverEscapeChannel::GetDriverValue(const char* name, void* data, DWORD& size) const {
    DWORD code = m_driverVersion < kValueChannelNewVersion ? UTIL_VALUE_CHANNEL_OLD
                                                           : UTIL_PATH_STATE;
    BYTE request[kValuePacketSize];
    if (!BuildValuePacket(request, code, 0, name, nullptr, 0)) return 0;
    BYTE reply[kValuePacketSize] = {};
    PutDword(reply, 0, size);
    int result = SendEscape(request, sizeof request, reply, sizeof reply);
    if (result <= 0) return result;
    DWORD length = GetDword(reply, 0);
    DWORD room = sizeof reply - sizeof(DWORD);
    // The copy is clamped to both the caller's capacity and what the reply can hold. With a
    // capacity of 8 and a reported length of 20, it copies 8 bytes and sets size to 8.
    if (length > size) length = size;
    if (length > room) length = room;
    std::memcpy(data, reply + sizeof(DWORD), length);
    size = length;
    return result;
}
