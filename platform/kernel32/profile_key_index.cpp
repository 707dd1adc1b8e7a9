/*
 * An open-addressing hash table maps a section number and a key name to its ProfileLine. Matching
 * ignores ASCII case but leaves double-byte characters of the code page untouched. NameFolder
 * builds its lead-byte table once, and its Hash and Equal treat lead and trail bytes the same way,
 * so names that compare equal always hash equal. Slots store the hash; the key is compared against
 * the name taken from the line's text. The slot count is a power of two and is kept at most half
 * full, so linear probing always reaches an empty slot.
 */
#include "profile_key_index.h"

#include "machine/paths.h"
#include "profile_text.h"

namespace vyx::kernel32::profile {
namespace {

char FoldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

}  // namespace

NameFolder::NameFolder(UINT codePage) {
    for (int c = 0; c < 256; ++c) lead_[size_t(c)] = machine::IsLeadByte(codePage, static_cast<unsigned char>(c));
}

std::string NameFolder::Fold(std::string_view name) const {
    std::string out(name);
    for (size_t i = 0; i < out.size(); ++i) {
        // A trail byte can fall in 'A'..'Z', and folding it would change a different character.
        if (lead_[static_cast<unsigned char>(out[i])])
            ++i;  // the trail byte is never folded
        else
            out[i] = FoldAscii(out[i]);
    }
    return out;
}

uint64_t NameFolder::Hash(uint32_t section, std::string_view name) const {
    // Mixing the section into the seed keeps equal key names in different sections apart.
    uint64_t h = 1469598103934665603ull ^ section;
    for (size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (lead_[static_cast<unsigned char>(c)] && i + 1 < name.size()) {
            h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
            c = name[++i];
        } else {
            c = FoldAscii(c);
        }
        h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    // This mixes high bits into the low bits that the probe mask keeps.
    return h ^ (h >> 29);
}

bool NameFolder::Equal(std::string_view a, std::string_view b) const {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (lead_[static_cast<unsigned char>(a[i])] && i + 1 < a.size()) {
            // Folding leaves lead bytes alone, so both sides agree on them.
            if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
            ++i;
        } else if (FoldAscii(a[i]) != FoldAscii(b[i])) {
            return false;
        }
    }
    return true;
}

std::string_view KeyNameOf(std::string_view line) {
    std::string_view trimmed = TrimBlanks(line);
    // Given "  Key = v", the name is "Key"; a line without '=' yields the whole trimmed line.
    return TrimBlanks(trimmed.substr(0, trimmed.find('=')));
}

size_t KeyIndex::Probe(uint64_t hash, uint32_t section, std::string_view key) const {
    size_t mask = slots_.size() - 1;
    // The probe stops at an empty slot or a match; the half-full limit guarantees it ends.
    for (size_t i = size_t(hash) & mask;; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (!slot.line) return i;
        if (slot.hash == hash && slot.section == section &&
            folder_.Equal(KeyNameOf(slot.line->text), key))
            return i;
    }
}

ProfileLine* KeyIndex::Find(uint32_t section, std::string_view key) const {
    if (slots_.empty()) return nullptr;
    return slots_[Probe(folder_.Hash(section, key), section, key)].line;
}

void KeyIndex::Add(uint32_t section, std::string_view key, ProfileLine* line) {
    // Growing first keeps `used_` at half the slots or below; the 9th key in 16 slots grows the
    // table to 32.
    if ((used_ + 1) * 2 > slots_.size()) Grow();
    uint64_t hash = folder_.Hash(section, key);
    Slot& slot = slots_[Probe(hash, section, key)];
    // A key already present keeps its first line.
    if (slot.line) return;
    slot = Slot{hash, section, line};
    ++used_;
}

void KeyIndex::Grow() { Rehash(slots_.empty() ? 16 : slots_.size() * 2); }

void KeyIndex::Reserve(size_t keys) {
    size_t count = 16;
    while (count < keys * 2) count *= 2;
    if (count > slots_.size()) Rehash(count);
}

void KeyIndex::Rehash(size_t slotCount) {
    // Only Grow and Reserve call this, and each passes a power of two, so the mask works.
    std::vector<Slot> old(slotCount);
    old.swap(slots_);
    size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
        if (!slot.line) continue;
        size_t i = size_t(slot.hash) & mask;
        while (slots_[i].line) i = (i + 1) & mask;
        slots_[i] = slot;
    }
}

void KeyIndex::Clear() {
    // With no slots, Find returns null, and the next Add grows the table to 16.
    slots_.clear();
    used_ = 0;
}

}  // namespace vyx::kernel32::profile
