/*
 * Turns one adapter's section of the machine description into AdapterFacts. FieldReader checks
 * each key against its type's range and writes a field only when its key is present, so the
 * defaults set in ReadAdapterFacts and SetDefaults survive for absent keys. The first bad field
 * stops reading and leaves "file:line: message" in the caller's error. ReadSeeds runs first: it
 * rejects keys it does not know and collects the channel.* values. FactsForAdapter keeps the facts
 * of the current machine in a process-wide cache and rebuilds them when the current machine
 * changes.
 */
#include "adapter_facts.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>

#include "machine/machine.h"

namespace vyx::displaydriver {
namespace {

// A key with this prefix carries a channel seed; the seed's name is what follows its 8 characters.
constexpr const char* kChannelPrefix = "channel.";
// A value of 100 characters is refused, because 99 characters plus NUL fill the field.
constexpr size_t kBlockTextSize = 100;  // text fields of the block, NUL included
constexpr size_t kChannelValueMax = 500;

class FieldReader {
public:
    FieldReader(const machine::Section& section, const std::string& file,
                machine::DescriptionError& error)
        : section_(section), file_(file), error_(error) {}

    // Always returns false, so callers can return Fail(...) directly.
    bool Fail(int line, const std::string& message) {
        error_.message = file_ + ":" + std::to_string(line) + ": " + message;
        return false;
    }

    template <typename T>
    bool Number(const char* key, T& out) {
        const machine::Entry* e = section_.Find(key);
        if (!e) return true;
        long long n = 0;
        // The largest value T can hold: 255 for BYTE, 65535 for WORD, 4294967295 for DWORD.
        unsigned long long max = (1ull << (8 * sizeof(T))) - 1;
        if (!machine::ParseNumber(e->value, n) || n < 0 || static_cast<unsigned long long>(n) > max)
            return Fail(e->line, "'" + e->key + "' must be a number from 0 to " +
                                     std::to_string(max) + ", not '" + e->value + "'");
        out = static_cast<T>(n);
        return true;
    }

    // A query answer: a number, or "none" for a query the driver leaves unanswered.
    bool Answer(const char* key, std::optional<DWORD>& out) {
        const machine::Entry* e = section_.Find(key);
        // "none" clears even a default answer, such as zoomSupport's 1 or pathFlags' 0, which
        // leaves that query unanswered by the driver.
        if (e && e->value == "none") {
            out.reset();
            return true;
        }
        // Number writes n only when the key is present, and out is set only in that case, so an
        // absent key leaves out as it was, empty or not.
        DWORD n = out.value_or(0);
        if (!Number(key, n)) return false;
        if (e) out = n;
        return true;
    }

    bool Pair(const char* key, std::optional<std::pair<WORD, WORD>>& out) {
        const machine::Entry* e = section_.Find(key);
        if (!e) return true;
        // The comma expression clears out and then returns true.
        if (e->value == "none") return out.reset(), true;
        auto space = e->value.find(' ');
        long long a = -1, b = -1;
        // The two numbers are split at the first space: "3 7" gives (3, 7). A value with no space,
        // or with either number outside 0..65535, fails.
        if (space == std::string::npos || !machine::ParseNumber(e->value.substr(0, space), a) ||
            !machine::ParseNumber(e->value.substr(space + 1), b) || a < 0 || a > 0xffff ||
            b < 0 || b > 0xffff)
            return Fail(e->line, "'" + e->key + "' must be 'none' or two numbers from 0 to 65535");
        out = std::pair<WORD, WORD>(WORD(a), WORD(b));
        return true;
    }

    bool Bool(const char* key, bool& out) {
        const machine::Entry* e = section_.Find(key);
        // An absent key leaves out untouched; ParseBool decides which spellings count as yes and
        // no.
        if (e && !machine::ParseBool(e->value, out))
            return Fail(e->line, "'" + e->key + "' must be yes or no, not '" + e->value + "'");
        return true;
    }

    bool Text(const char* key, std::string& out) {
        const machine::Entry* e = section_.Find(key);
        if (!e) return true;
        if (e->value.size() >= kBlockTextSize)
            return Fail(e->line, "'" + e->key + "' must be shorter than 100 characters");
        out = e->value;
        return true;
    }

private:
    const machine::Section& section_;
    const std::string& file_;
    machine::DescriptionError& error_;
};

// Returns -1 for any character that is not a hex digit, in either case.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "dword:N", "text:..." or "hex:0a1b...": the bytes the channel returns.
bool ParseSeed(const std::string& value, std::vector<uint8_t>& out) {
    auto colon = value.find(':');
    std::string kind = value.substr(0, colon), rest = value.substr(colon + 1);
    if (colon == std::string::npos) return false;
    if (kind == "dword") {
        long long n = 0;
        if (!machine::ParseNumber(rest, n) || n < 0) return false;
        // Little-endian, four bytes: dword:258 gives 02 01 00 00. Only the low 32 bits of a larger
        // number are kept.
        for (int i = 0; i < 4; ++i) out.push_back(uint8_t(n >> (8 * i)));
        return true;
    }
    if (kind == "text") {
        out.assign(rest.begin(), rest.end());
        return true;
    }
    // Two digits per byte, so an odd count fails; "hex:0a1B" gives 0a 1b.
    if (kind != "hex" || rest.size() % 2) return false;
    for (size_t i = 0; i < rest.size(); i += 2) {
        int hi = HexDigit(rest[i]), lo = HexDigit(rest[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out.push_back(uint8_t(hi * 16 + lo));
    }
    return true;
}

bool ReadSeeds(const machine::Section& s, AdapterFacts& facts, FieldReader& reader) {
    // accel_3d is DirectDraw's, read in gdi32; tv_zoom_modes the zoom hook
    // module's (msgtrap.dll); the first three are the machine's.
    static const char* const kKnown[] = {
        "device", "description", "maker_driver", "accel_3d", "escape_remap", "driver_version",
        "pci_id", "driver_device_name", "driver_key", "hardware_key", "info_text",
        "output_code", "second_output_code", "device_type", "info_flag_a", "info_subtype",
        "info_flag_b", "output_pair", "path_state", "path_state_alt", "path_flags",
        "zoom_support", "tv_zoom_modes"};
    for (const machine::Entry& e : s.entries) {
        // The size check means a key of exactly "channel." is not a seed, and it then fails as an
        // unknown field.
        if (e.key.rfind(kChannelPrefix, 0) == 0 && e.key.size() > 8) {
            ChannelSeed seed{e.key.substr(8), {}};
            // The 500 limit is checked after parsing, so it counts bytes: one per text character,
            // one per two hex digits.
            if (!ParseSeed(e.value, seed.bytes) || seed.bytes.size() > kChannelValueMax)
                return reader.Fail(e.line, "'" + e.key +
                                               "' must be dword:N, text:... or hex:... "
                                               "of at most 500 bytes");
            facts.channelSeeds.push_back(std::move(seed));
            continue;
        }
        bool known = false;
        // Known keys are only accepted here; their values are read by the calls in
        // ReadAdapterFacts or by other modules.
        for (const char* k : kKnown) known = known || e.key == k;
        if (!known) return reader.Fail(e.line, "unknown field '" + e.key + "' in [" + s.name + "]");
    }
    return true;
}

// Needs pciId to be read already: a pciId of 0x12345678 with adapter index 1 gives
// "Enum\PCI\VEN_5678&DEV_1234\0000".
void SetDefaults(const machine::Adapter& adapter, AdapterFacts& f) {
    char hardware[64];
    std::snprintf(hardware, sizeof hardware, "Enum\\PCI\\VEN_%04X&DEV_%04X\\%04d",
                  unsigned(f.pciId & 0xffff), unsigned(f.pciId >> 16), adapter.index - 1);
    // Defaults only; the driver_device_name, driver_key, hardware_key and info_text keys, read
    // later, override them.
    f.driverDeviceName = adapter.device;
    f.driverKey = machine::DefaultDriverKey(adapter.index);
    f.hardwareKey = hardware;
    f.infoText = adapter.description;
}

}  // namespace

std::optional<AdapterFacts> ReadAdapterFacts(const machine::Adapter& adapter,
                                             const std::string& file,
                                             machine::DescriptionError& error) {
    const machine::Section& s = adapter.fields;
    FieldReader r(s, file, error);
    AdapterFacts f;
    f.index = adapter.index;
    f.makerDriver = adapter.makerDriver;
    f.pciId = 0x01005659;
    // These answers start out answered; a "none" value in the description clears them.
    f.outputPair = std::pair<WORD, WORD>(0, 0);
    f.pathFlags = 0;
    f.zoomSupport = 1;
    // pci_id is read before SetDefaults, because the default hardware key is built from it. The
    // text fields are read after SetDefaults, so they override its defaults.
    if (!ReadSeeds(s, f, r) || !r.Number("pci_id", f.pciId)) return std::nullopt;
    SetDefaults(adapter, f);
    // The && chain stops at the first failing field, and that field's message stays in error.
    bool ok = r.Bool("escape_remap", f.escapeRemap) &&
              r.Number("driver_version", f.driverVersion) &&
              r.Text("driver_device_name", f.driverDeviceName) &&
              r.Text("driver_key", f.driverKey) && r.Text("hardware_key", f.hardwareKey) &&
              r.Text("info_text", f.infoText) && r.Number("output_code", f.outputCode) &&
              r.Number("second_output_code", f.secondOutputCode) &&
              r.Number("device_type", f.deviceType) && r.Number("info_flag_a", f.infoFlagA) &&
              r.Number("info_subtype", f.infoSubtype) && r.Number("info_flag_b", f.infoFlagB) &&
              r.Pair("output_pair", f.outputPair) && r.Answer("path_state", f.pathState) &&
              r.Answer("path_state_alt", f.pathStateAlt) && r.Answer("path_flags", f.pathFlags) &&
              r.Answer("zoom_support", f.zoomSupport);
    if (!ok) return std::nullopt;
    return f;
}

// Stops at the first adapter with a bad field; each successful result is discarded.
bool CheckAdapterFacts(const machine::Description& description, machine::DescriptionError& error) {
    for (const machine::Adapter& a : description.adapters)
        if (!ReadAdapterFacts(a, description.file, error)) return false;
    return true;
}

const AdapterFacts* FactsForAdapter(int index) {
    struct Cache {
        std::mutex mutex;
        const machine::Machine* machine = nullptr;
        std::map<int, AdapterFacts> facts;
    };
    // The cache is never deleted, so it stays usable while the program exits.
    static Cache* cache = new Cache;
    const machine::Machine& current = machine::Current();
    std::lock_guard<std::mutex> guard(cache->mutex);
    // Compares by address: any other current Machine object rebuilds the whole map.
    if (cache->machine != &current) {
        machine::DescriptionError error;
        std::map<int, AdapterFacts> facts;
        for (const machine::Adapter& a : current.Desc().adapters) {
            auto f = ReadAdapterFacts(a, current.Desc().file, error);
            if (!f) {
                // A bad field is fatal. _Exit(70) ends the process without running atexit handlers
                // or static destructors.
                std::fprintf(stderr, "vyx: cannot use the machine at %s: %s\n",
                             current.Root().c_str(), error.message.c_str());
                std::_Exit(70);
            }
            facts.emplace(a.index, std::move(*f));
        }
        cache->facts = std::move(facts);
        cache->machine = &current;
    }
    auto it = cache->facts.find(index);
    // The pointer stays valid until a different current machine causes cache->facts to be
    // replaced.
    return it == cache->facts.end() ? nullptr : &it->second;
}

}  // namespace vyx::displaydriver
