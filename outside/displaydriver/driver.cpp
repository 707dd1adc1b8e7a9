// The maker's display driver: answers the utility escape from the adapter's
// facts in the machine description and logs every escape it receives.
#include "driver.h"

#include <algorithm>

#include "adapter_facts.h"
#include "escape_log.h"
#include "info_block.h"
#include "machine/machine.h"
#include "packets.h"
#include "win32/types.h"

namespace vyx::displaydriver {
namespace {

// Drivers from this version on carry the value channel on subfunction 9.
constexpr DWORD kNewChannelVersion = 0x20000001;

// A query that returns one word at the start of its reply, or is unanswered.
int AnswerWord(const Packet& p, int inSize, int outSize, uint32_t getWord,
               const std::optional<DWORD>& answer) {
    // The packet is judged malformed before the answer is checked. So a wrongly sized call is
    // reported as malformed even for a query left unanswered.
    if (p.inSize != inSize || p.outSize < outSize || p.Word(1) != getWord) return kMalformed;
    if (!answer) return kUnknown;
    p.PutWord(0, *answer);
    return kAnswered;
}

int AdapterInfo(const AdapterFacts& a, const Packet& p) {
    bool nt = machine::Current().Desc().os.IsNtFamily();
    std::vector<uint8_t> block = BuildInfoBlock(a, nt);
    // The output size must equal the block exactly, and the block is shorter in the NT layout.
    if (p.inSize != 4 || p.outSize != int(block.size())) return kMalformed;
    std::copy(block.begin(), block.end(), p.out);
    return kAnswered;
}

int OutputPair(const AdapterFacts& a, const Packet& p) {
    if (p.inSize != 16 || p.outSize < 8 || p.Word(1) != 0) return kMalformed;
    if (!a.outputPair) return kUnknown;
    // The first value goes in the low 16 bits and the second in the high 16 bits: (3, 7) gives
    // 0x00070003.
    p.PutWord(0, uint32_t(a.outputPair->first) | uint32_t(a.outputPair->second) << 16);
    return kAnswered;
}

int Dispatch(const AdapterFacts& a, const Packet& p) {
    if (p.inSize < 4) return kMalformed;
    uint32_t code = p.Word(0);
    // With escape_remap on, a plain 19 is no longer the zoom query; it falls to the switch's
    // default and gets kUnknown.
    uint32_t zoom = a.escapeRemap ? kRemapped + 19 : 19;
    // Older drivers carry the channel on 10. Newer ones use 9, but only for 512-byte inputs, so
    // other packets with code 9 still reach the path-state query.
    uint32_t channel = a.driverVersion < kNewChannelVersion ? 10 : 9;
    if (code == channel && (channel == 10 || p.inSize == 512)) return ValueChannel(a, p);
    if (code == zoom) return AnswerWord(p, 8, 4, 1, a.zoomSupport);
    switch (code) {
    case 0:
        return AdapterInfo(a, p);
    case 5:
        return OutputPair(a, p);
    case 9:
        return AnswerWord(p, 16, 8, 0, a.pathState);
    case 12:
        return AnswerWord(p, 20, 4176, 0, a.pathStateAlt);
    case 14:
        return AnswerWord(p, 556, 4176, 0, a.pathFlags);
    default:
        return kUnknown;
    }
}

}  // namespace
}  // namespace vyx::displaydriver

int DrvEscape(int adapter, int escape, int inSize, const void* in, int outSize, void* out) {
    using namespace vyx::displaydriver;
    const AdapterFacts* facts = FactsForAdapter(adapter);
    // Adapters without the maker's driver answer kUnknown and leave no log record.
    if (!facts || !facts->makerDriver) return kUnknown;
    Packet p{static_cast<const uint8_t*>(in), inSize, static_cast<uint8_t*>(out), outSize};
    EscapeRecord record{escape, outSize, 0, std::vector<uint8_t>(p.in, p.in + inSize)};
    // Every escape other than the utility escape is logged with the result kUnknown.
    record.result = escape == kUtilityEscape ? Dispatch(*facts, p) : kUnknown;
    AppendEscapeRecord(adapter, record);
    return record.result;
}
