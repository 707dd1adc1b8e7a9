// Where each key of a profile text is: one open-addressing table from
// (section, key name) to the key's line for the whole file. Names are folded
// while they are hashed and compared, so a lookup copies nothing.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "win32/types.h"

namespace vyx::kernel32::profile {

// Compares names as the profile functions do: ASCII letters without regard to
// case, a double-byte character's trail byte never folded.
class NameFolder {
public:
    explicit NameFolder(UINT codePage);
    std::string Fold(std::string_view name) const;
    uint64_t Hash(uint32_t section, std::string_view name) const;
    bool Equal(std::string_view a, std::string_view b) const;

private:
    std::array<bool, 256> lead_{};
};

// One line of a profile file: its bytes without the line end, and the end.
struct ProfileLine {
    enum class End : unsigned char { None, Lf, CrLf };
    std::string text;
    End end;
};

class KeyIndex {
public:
    explicit KeyIndex(const NameFolder& folder) : folder_(folder) {}
    // The line ("name=value") of the key; null when there is none.
    ProfileLine* Find(uint32_t section, std::string_view key) const;
    // Adds a key's line; a key already there keeps its first line.
    void Add(uint32_t section, std::string_view key, ProfileLine* line);
    // Room for `keys` keys without growing: a file read whole is indexed
    // without rehashing the table again and again.
    void Reserve(size_t keys);
    void Clear();

private:
    struct Slot {
        uint64_t hash = 0;
        uint32_t section = 0;
        ProfileLine* line = nullptr;  // null: free
    };
    size_t Probe(uint64_t hash, uint32_t section, std::string_view key) const;
    void Grow();
    void Rehash(size_t slotCount);

    const NameFolder& folder_;
    std::vector<Slot> slots_;  // a power of two, at most half full
    size_t used_ = 0;
};

// The name of a key line: what stands before its first "=", without blanks.
std::string_view KeyNameOf(std::string_view line);

}  // namespace vyx::kernel32::profile
