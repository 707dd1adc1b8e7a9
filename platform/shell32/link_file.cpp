/*
 * Turns a LinkData into shortcut-file bytes and back. EncodeLinkFile appends through Writer in a
 * fixed order: header, link-information block, counted strings in flag order, then a zero
 * terminator. DecodeLinkFile walks the same order with Reader, a cursor whose reads fail instead
 * of running past the end. It also skips an item-identifier list and accepts UTF-16 strings. Fixed
 * fields are copied from or into memory as the host holds them.
 */
#include "link_file.h"

#include <cstring>
#include <string_view>

#include "win32.h"

namespace vyx::shell32 {
namespace {

constexpr uint32_t kHeaderSize = 0x4C;
// The class of shortcut files, {00021401-0000-0000-C000-000000000046}, as stored.
constexpr unsigned char kLinkClass[16] = {0x01, 0x14, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                          0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};

enum LinkFlags : uint32_t {
    kHasIdList = 0x01,
    kHasLinkInfo = 0x02,
    kHasName = 0x04,
    kHasRelativePath = 0x08,
    kHasWorkingDir = 0x10,
    kHasArguments = 0x20,
    kHasIconLocation = 0x40,
    kIsUnicode = 0x80,
};
constexpr uint32_t kVolumeIdAndLocalBasePath = 0x01;
constexpr uint32_t kLinkInfoHeaderSize = 0x1C;
constexpr uint32_t kVolumeIdHeaderSize = 0x10;
constexpr uint32_t kDriveFixed = 3;

// Every method appends to out_, and U16 and U32 copy the leading bytes of the 32-bit value as it
// sits in memory.
class Writer {
public:
    void U16(uint32_t v) { Bytes(&v, 2); }
    void U32(uint32_t v) { Bytes(&v, 4); }
    void Zeros(size_t n) { out_.append(n, '\0'); }
    void Bytes(const void* p, size_t n) { out_.append(static_cast<const char*>(p), n); }
    // A zero-terminated text of the link-information block.
    void Text0(const std::string& s) { out_.append(s.c_str(), s.size() + 1); }
    // A counted string of the string-data section, in the ANSI code page.
    void Counted(const std::string& s) {
        // The count is in characters and must fit in 16 bits; only those two bytes of the size are
        // written.
        U16(uint32_t(s.size()));
        out_.append(s);
    }
    std::string& Out() { return out_; }

private:
    std::string out_;
};

// The target as the link-information block carries it: a volume (a fixed
// drive without a label) and the path on it.
std::string LinkInfo(const std::string& path) {
    // Worked sizes for the path "C:\A": the volume is 16 + 1 = 17 bytes, the local path starts at
    // 28 + 17 = 45, the suffix at 45 + 5 = 50, and the block is 51 bytes long.
    uint32_t volumeSize = kVolumeIdHeaderSize + 1;
    uint32_t localOffset = kLinkInfoHeaderSize + volumeSize;
    uint32_t suffixOffset = localOffset + uint32_t(path.size()) + 1;
    Writer w;
    // The block's size is its first field; the extra byte is the empty suffix's terminator.
    w.U32(suffixOffset + 1);
    w.U32(kLinkInfoHeaderSize);
    w.U32(kVolumeIdAndLocalBasePath);
    w.U32(kLinkInfoHeaderSize);  // the volume follows the header
    w.U32(localOffset);
    w.U32(0);  // no network share
    w.U32(suffixOffset);
    w.U32(volumeSize);
    w.U32(kDriveFixed);
    w.U32(0);  // serial number
    // This offset within the volume points at the label, which follows the 16-byte volume header.
    w.U32(kVolumeIdHeaderSize);
    w.Text0("");  // volume label
    w.Text0(path);
    w.Text0("");  // the common path suffix
    return w.Out();
}

class Reader {
public:
    explicit Reader(std::string_view bytes) : in_(bytes) {}
    bool U16(uint32_t& v) { return Fixed(v, 2); }
    bool U32(uint32_t& v) { return Fixed(v, 4); }
    bool Skip(size_t n) {
        // Compares against the bytes left rather than adding n to at_, so a huge n cannot
        // overflow. at_ never passes the end.
        if (n > in_.size() - at_) return false;
        at_ += n;
        return true;
    }
    bool Take(size_t n, std::string_view& out) {
        if (n > in_.size() - at_) return false;
        out = in_.substr(at_, n);
        at_ += n;
        return true;
    }
    size_t At() const { return at_; }

private:
    bool Fixed(uint32_t& v, size_t n) {
        if (n > in_.size() - at_) return false;
        // Zeroed first so a 2-byte read leaves the upper half of v zero.
        v = 0;
        std::memcpy(&v, in_.data() + at_, n);
        at_ += n;
        return true;
    }
    std::string_view in_;
    size_t at_ = 0;
};

// A zero-terminated text at `offset` within `block`.
bool TextAt(std::string_view block, uint32_t offset, std::string& out) {
    // The search stays inside `block`, so a text without a terminator before the block's end is
    // refused rather than read from the bytes after it.
    if (offset >= block.size()) return false;
    size_t end = block.find('\0', offset);
    if (end == std::string_view::npos) return false;
    out.assign(block.substr(offset, end - offset));
    return true;
}

// Offsets in the block count from its start; the fields read here lie in
// its fixed header.
bool ReadLinkInfo(Reader& r, std::string_view bytes, std::string& path) {
    size_t start = r.At();
    uint32_t size = 0, headerSize = 0, flags = 0, volumeOffset = 0, localOffset = 0,
             networkOffset = 0, suffixOffset = 0;
    // The size must cover the fixed header and fit in what is left of the file. The cursor then
    // skips to the block's end, so whatever the block holds past its header, the counted strings
    // are read from the right place.
    if (!r.U32(size) || size < kLinkInfoHeaderSize || size > bytes.size() - start ||
        !r.U32(headerSize) || !r.U32(flags) || !r.U32(volumeOffset) || !r.U32(localOffset) ||
        !r.U32(networkOffset) || !r.U32(suffixOffset) || !r.Skip(size - kLinkInfoHeaderSize))
        return false;
    // Without a local base path, `path` is left as it was (empty in DecodeLinkFile) and decoding
    // goes on.
    if (!(flags & kVolumeIdAndLocalBasePath)) return true;  // a network target: no local path
    std::string_view block = bytes.substr(start, size);
    std::string base, suffix;
    if (!TextAt(block, localOffset, base) || !TextAt(block, suffixOffset, suffix)) return false;
    // The full target is the local base path followed by the common suffix, which EncodeLinkFile
    // always writes empty.
    path = base + suffix;
    return true;
}

bool ReadCounted(Reader& r, bool unicode, UINT codePage, std::string& out) {
    uint32_t count = 0;
    std::string_view chars;
    // UTF-16 strings take two bytes per counted character. ANSI strings are taken byte for byte
    // and `codePage` plays no part.
    if (!r.U16(count) || !r.Take(unicode ? 2 * size_t(count) : count, chars)) return false;
    if (!unicode) {
        out.assign(chars);
        return true;
    }
    if (count == 0) {
        out.clear();
        return true;
    }
    // Copied into a u16string so the wide text is aligned and terminated before it is handed to
    // WideCharToMultiByte.
    std::u16string units(count, u'\0');
    std::memcpy(units.data(), chars.data(), 2 * size_t(count));
    LPCWSTR wide = units.c_str();
    // The first call only measures the converted length; the second fills a buffer of exactly that
    // size.
    int n = WideCharToMultiByte(codePage, 0, wide, int(count), nullptr, 0, nullptr, nullptr);
    if (n <= 0) return false;
    out.assign(size_t(n), '\0');
    WideCharToMultiByte(codePage, 0, wide, int(count), out.data(), n, nullptr, nullptr);
    return true;
}

}  // namespace

std::string EncodeLinkFile(const LinkData& link) {
    // Link information is always present, and strings are flagged only when not empty. kIsUnicode
    // is never set, so readers take the texts as ANSI.
    uint32_t flags = kHasLinkInfo;
    if (!link.description.empty()) flags |= kHasName;
    if (!link.relativePath.empty()) flags |= kHasRelativePath;
    if (!link.workingDirectory.empty()) flags |= kHasWorkingDir;
    if (!link.arguments.empty()) flags |= kHasArguments;
    if (!link.iconLocation.empty()) flags |= kHasIconLocation;
    Writer w;
    w.U32(kHeaderSize);
    w.Bytes(kLinkClass, sizeof kLinkClass);
    w.U32(flags);
    w.U32(link.fileAttributes);
    w.Zeros(24);  // creation, access and write times: not known
    w.U32(link.fileSize);
    // A negative icon index is stored as its two's-complement bit pattern and comes back as the
    // same int through DecodeLinkFile.
    w.U32(uint32_t(link.iconIndex));
    w.U32(uint32_t(link.showCommand));
    w.U16(link.hotkey);
    w.Zeros(10);  // reserved
    w.Out() += LinkInfo(link.path);
    if (flags & kHasName) w.Counted(link.description);
    if (flags & kHasRelativePath) w.Counted(link.relativePath);
    if (flags & kHasWorkingDir) w.Counted(link.workingDirectory);
    if (flags & kHasArguments) w.Counted(link.arguments);
    if (flags & kHasIconLocation) w.Counted(link.iconLocation);
    // A zero 32-bit value ends the extra-data list, so the file holds none.
    w.U32(0);  // no extra data blocks
    return w.Out();
}

bool DecodeLinkFile(const std::string& bytes, UINT codePage, LinkData& out) {
    Reader r(bytes);
    uint32_t headerSize = 0, flags = 0, attributes = 0, fileSize = 0, icon = 0, show = 0, hotkey = 0;
    std::string_view linkClass;
    // A file counts as a shortcut only when both the header size and the 16-byte class match.
    // Anything else, even a truncated header, returns false.
    if (!r.U32(headerSize) || headerSize != kHeaderSize || !r.Take(16, linkClass) ||
        std::memcmp(linkClass.data(), kLinkClass, 16) != 0 || !r.U32(flags) ||
        !r.U32(attributes) || !r.Skip(24) || !r.U32(fileSize) || !r.U32(icon) || !r.U32(show) ||
        !r.U16(hotkey) || !r.Skip(10))
        return false;
    // Fields are built in a local so that `out` is only overwritten once every read has succeeded.
    LinkData link;
    link.fileAttributes = attributes;
    link.fileSize = fileSize;
    link.iconIndex = int(icon);
    link.showCommand = int(show);
    link.hotkey = WORD(hotkey);
    uint32_t idListSize = 0;
    // The item-identifier list is a 16-bit byte count followed by that many bytes, all skipped.
    if ((flags & kHasIdList) && (!r.U16(idListSize) || !r.Skip(idListSize))) return false;
    if ((flags & kHasLinkInfo) && !ReadLinkInfo(r, bytes, link.path)) return false;
    bool unicode = (flags & kIsUnicode) != 0;
    struct Text {
        uint32_t flag;
        std::string* field;
    } texts[] = {{kHasName, &link.description},
                 {kHasRelativePath, &link.relativePath},
                 {kHasWorkingDir, &link.workingDirectory},
                 {kHasArguments, &link.arguments},
                 {kHasIconLocation, &link.iconLocation}};
    for (const Text& t : texts)
        if ((flags & t.flag) && !ReadCounted(r, unicode, codePage, *t.field)) return false;
    out = std::move(link);
    return true;
}

}  // namespace vyx::shell32
