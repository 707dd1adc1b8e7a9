/*
 * Works on registry key names as byte strings in a given code page: it folds case, counts depth,
 * splits sub-keys and joins folded paths. Each walk steps over the trail byte of a double-byte
 * character, so a trail byte that looks like a letter or a backslash is neither folded nor taken
 * as a separator.
 */
#include "key_names.h"

#include "machine/paths.h"

namespace vyx::advapi32 {

std::string FoldName(std::string_view name, UINT codePage) {
    std::string folded(name);
    for (size_t i = 0; i < folded.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(folded[i]);
        if (machine::IsLeadByte(codePage, c) && i + 1 < folded.size()) {
            ++i;
        } else if (c >= 'a' && c <= 'z') {
            folded[i] = static_cast<char>(c - 'a' + 'A');
        }
    }
    return folded;
}

size_t KeyDepth(std::string_view path, UINT codePage) {
    size_t depth = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(path[i]);
        if (machine::IsLeadByte(codePage, c) && i + 1 < path.size())
            ++i;
        else if (c == '\\')
            ++depth;
    }
    return depth;
}

const char* KeyNamesProblem(size_t baseDepth, const std::vector<std::string_view>& names) {
    // Depth counts names from the root, so a key 510 deep may take 2 more names but not 3; name
    // length is measured in bytes.
    if (baseDepth + names.size() > kMaxKeyDepth) return "keys nest at most 512 deep";
    for (std::string_view name : names)
        if (name.size() > kMaxKeyNameLength) return "a key name has at most 255 characters";
    return nullptr;
}

bool EndsInLeadByte(std::string_view text, UINT codePage) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (!machine::IsLeadByte(codePage, static_cast<unsigned char>(text[i]))) continue;
        if (i + 1 == text.size()) return true;
        ++i;
    }
    return false;
}

bool SplitSubKey(const char* subKey, UINT codePage, std::vector<std::string_view>& names) {
    names.clear();
    std::string_view text = subKey ? std::string_view(subKey) : std::string_view();
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (machine::IsLeadByte(codePage, c) && i + 1 < text.size()) {
            ++i;
        } else if (c == '\\') {
            // A backslash at the start or right after another gives an empty name. A single
            // trailing backslash leaves start at the end and adds nothing, so "A\B\" gives A and
            // B. The views point into subKey, which must outlive names.
            if (i == start) return false;
            names.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    if (start < text.size()) names.push_back(text.substr(start));
    return true;
}

std::string ChildPath(const std::string& base, const std::vector<std::string_view>& names,
                      UINT codePage) {
    std::string path = base;
    for (std::string_view name : names) {
        path += '\\';
        path += FoldName(name, codePage);
    }
    return path;
}

}  // namespace vyx::advapi32
