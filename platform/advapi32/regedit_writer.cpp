// Writing the registry as REGEDIT4 text. Every value is written so that
// reading the text back gives the same bytes: a string that the quoted form
// cannot carry exactly (no terminating zero, a zero inside, a line break, a
// lead byte without its trail byte at the end, which would take the closing
// quote as its trail) is written as hex(1). Names have no such second form: a
// name that a line cannot carry stops the export instead of writing a file
// that cannot be read back. The NT family's Unicode form is the same text
// with its own header, hex(1), hex(2) and hex(7) payloads in UTF-16LE, and
// the whole file in UTF-16LE; a text that is no text of the code page has no
// form there and stops the export.
#include <cstdio>
#include <cstring>

#include "machine/paths.h"
#include "regedit_unicode.h"
#include "registry_text.h"

namespace vyx::advapi32 {
namespace {

constexpr size_t kHexLineWidth = 76;

void AppendQuoted(std::string& out, std::string_view text, UINT codePage) {
    out += '"';
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (machine::IsLeadByte(codePage, c) && i + 1 < text.size()) {
            out += text.substr(i++, 2);
            continue;
        }
        if (c == '\\' || c == '"') out += '\\';
        out += char(c);
    }
    out += '"';
}

bool QuotableString(const ValueData& value, UINT codePage) {
    const std::string& b = value.bytes;
    return value.type == REG_SZ && !b.empty() && b.back() == '\0' &&
           b.find_first_of(std::string_view("\0\r\n", 3)) == b.size() - 1 &&
           !EndsInLeadByte(std::string_view(b).substr(0, b.size() - 1), codePage);
}

bool WritableName(std::string_view name, UINT codePage) {
    return name.find_first_of(std::string_view("\0\r\n", 3)) == std::string_view::npos &&
           !EndsInLeadByte(name, codePage);
}

void AppendHex(std::string& out, const ValueData& value, std::string_view bytes) {
    char buffer[16];
    if (value.type == REG_BINARY) {
        out += "hex:";
    } else {
        std::snprintf(buffer, sizeof buffer, "hex(%x):", unsigned(value.type));
        out += buffer;
    }
    size_t lineStart = out.rfind('\n') + 1;
    for (size_t i = 0; i < bytes.size(); ++i) {
        std::snprintf(buffer, sizeof buffer, "%02x", unsigned(static_cast<unsigned char>(bytes[i])));
        out += buffer;
        if (i + 1 == bytes.size()) break;
        out += ',';
        if (out.size() - lineStart >= kHexLineWidth) {
            out += "\\\n  ";
            lineStart = out.size() - 2;
        }
    }
}

// false when the value is text that the Unicode form cannot carry.
bool AppendValue(std::string& out, const NamedValue& v, UINT codePage, bool unicode) {
    std::string wide;
    if (unicode && IsTextType(v.value.type) && !CodePageToWideBytes(v.value.bytes, codePage, wide))
        return false;
    if (v.name.empty())
        out += '@';
    else
        AppendQuoted(out, v.name, codePage);
    out += '=';
    if (QuotableString(v.value, codePage)) {
        AppendQuoted(out, std::string_view(v.value.bytes).substr(0, v.value.bytes.size() - 1),
                     codePage);
    } else if (v.value.type == REG_DWORD && v.value.bytes.size() == 4) {
        DWORD number;
        std::memcpy(&number, v.value.bytes.data(), 4);
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "dword:%08x", unsigned(number));
        out += buffer;
    } else if (unicode && IsTextType(v.value.type)) {
        AppendHex(out, v.value, wide);
    } else {
        AppendHex(out, v.value, v.value.bytes);
    }
    out += '\n';
    return true;
}

LONG Unwritable(const std::string& path, const std::string& what, std::string& message) {
    message = "[" + path + "]: " + what + " holds a line break, a NUL or a lone lead byte "
              "that a .reg file cannot carry";
    return ERROR_INVALID_DATA;
}

LONG AppendKey(Store& store, KeyId id, const std::string& path, std::string& out,
               std::string& message, bool unicode) {
    UINT codePage = store.CodePage();
    std::vector<NamedValue> values;
    if (LONG e = store.ListValues(id, values)) return e;
    out += "[" + path + "]\n";
    for (const NamedValue& v : values) {
        if (!WritableName(v.name, codePage)) return Unwritable(path, "a value name", message);
        if (!AppendValue(out, v, codePage, unicode)) {
            message = "[" + path + "]: the text of \"" + v.name + "\" is not text of code page " +
                      std::to_string(codePage) + ", which the Unicode form cannot carry";
            return ERROR_INVALID_DATA;
        }
    }
    out += '\n';
    std::vector<std::pair<KeyId, std::string>> subKeys;
    if (LONG e = store.ListSubKeys(id, subKeys)) return e;
    for (const auto& [child, name] : subKeys) {
        if (!WritableName(name, codePage)) return Unwritable(path, "a sub-key name", message);
        if (LONG e = AppendKey(store, child, path + "\\" + name, out, message, unicode)) return e;
    }
    return ERROR_SUCCESS;
}

}  // namespace

LONG ExportFrom(Store& store, std::string& out, std::string& message, bool unicode) {
    out = std::string(unicode ? kUnicodeHeader : kRegedit4Header) + "\n\n";
    LONG e = store.Transaction([&]() -> LONG {
        for (KeyId root : {kLocalMachineId, kCurrentUserId})
            if (LONG e = AppendKey(store, root, store.Root(root).path, out, message, unicode))
                return e;
        return ERROR_SUCCESS;
    });
    if (e || !unicode) return e;
    std::string text = std::move(out);
    if (EncodeUnicodeFile(text, store.CodePage(), out)) return ERROR_SUCCESS;
    message = "a name is not text of code page " + std::to_string(store.CodePage()) +
              ", which the Unicode form cannot carry";
    return ERROR_INVALID_DATA;
}

}  // namespace vyx::advapi32
