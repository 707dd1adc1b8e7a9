/*
 * Keeps each adapter's channel values as a text file of "name hex" lines in the session folder.
 * Every read loads the adapter's description seeds and then the file's lines, so a stored value
 * replaces a seed with the same folded name. A write takes an exclusive lock on a side file, loads
 * the values and changes one entry. It then writes all entries to a temporary file named with the
 * process id and renames that over the file.
 */
#include "value_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "machine/machine.h"

namespace vyx::displaydriver {
namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, Bytes>;

fs::path ValuesFile(int adapter) {
    return machine::Current().SessionDir() / "driver" /
           ("adapter" + std::to_string(adapter) + ".values");
}

// Lowers ASCII A to Z only; all other bytes, UTF-8 sequences included, stay as they are.
std::string Fold(std::string name) {
    for (char& c : name)
        if (c >= 'A' && c <= 'Z') c = char(c + 32);
    return name;
}

// A line: "<name> <hex bytes>"; bytes of the name outside printable ASCII,
// and '%', are written as %XX.
std::string Encode(const std::string& name, const Bytes& value) {
    // For example, name "a b" with value {0x00, 0xff} gives "a%20b 00ff\n". The space is escaped,
    // so the first space always splits the name from the value.
    static const char kHex[] = "0123456789abcdef";
    std::string line;
    for (unsigned char c : name) {
        if (c > 0x20 && c < 0x7f && c != '%') {
            line += char(c);
        } else {
            line += '%';
            line += kHex[c >> 4];
            line += kHex[c & 15];
        }
    }
    line += ' ';
    for (uint8_t b : value) {
        line += kHex[b >> 4];
        line += kHex[b & 15];
    }
    return line + '\n';
}

// Reverses Encode. A line without a space, or one with a pair stoi cannot parse, returns false and
// is skipped by Load.
bool Decode(const std::string& line, std::string& name, Bytes& value) {
    auto space = line.find(' ');
    if (space == std::string::npos) return false;
    try {
        for (size_t i = 0; i < space; ++i) {
            if (line[i] != '%') {
                name += line[i];
                continue;
            }
            name += char(std::stoi(line.substr(i + 1, 2), nullptr, 16));
            i += 2;
        }
        // i + 1 < size takes only whole pairs, so a trailing odd digit is dropped.
        for (size_t i = space + 1; i + 1 < line.size(); i += 2)
            value.push_back(uint8_t(std::stoi(line.substr(i, 2), nullptr, 16)));
    } catch (...) {
        return false;
    }
    return true;
}

Values Load(const AdapterFacts& adapter) {
    Values values;
    // Seeds are folded here; names in the file were folded when they were written.
    for (const ChannelSeed& seed : adapter.channelSeeds) values[Fold(seed.name)] = seed.bytes;
    // If the file is missing, the stream fails and only the seeds are returned.
    std::ifstream in(ValuesFile(adapter.index));
    std::string line;
    while (std::getline(in, line)) {
        std::string name;
        Bytes value;
        if (Decode(line, name, value)) values[name] = std::move(value);
    }
    return values;
}

}  // namespace

std::optional<Bytes> ReadDriverValue(const AdapterFacts& adapter, const std::string& name) {
    Values values = Load(adapter);
    auto it = values.find(Fold(name));
    if (it == values.end()) return std::nullopt;
    return it->second;
}

bool WriteDriverValue(const AdapterFacts& adapter, const std::string& name,
                      const Bytes& value) {
    fs::path file = ValuesFile(adapter.index);
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    int lock = open((file.string() + ".lock").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0644);
    if (lock < 0) return false;
    // The lock is held until the descriptor is closed after the rename, so the next writer loads
    // the file this one wrote.
    flock(lock, LOCK_EX);
    Values values = Load(adapter);
    values[Fold(name)] = value;
    std::string text;
    for (const auto& [key, bytes] : values) text += Encode(key, bytes);
    fs::path temp = file;
    temp += ".new" + std::to_string(getpid());
    bool ok = false;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(text.data(), std::streamsize(text.size()));
        ok = bool(out.flush());
    }
    // The rename replaces the file in one step, so readers, which take no lock, load either the
    // old list or the new one.
    if (ok) fs::rename(temp, file, ec);
    ok = ok && !ec;
    close(lock);
    return ok;
}

}  // namespace vyx::displaydriver
