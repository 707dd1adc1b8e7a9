// The letter a text underlines with '&' ("&&" is a plain '&'), lower case;
// 0 when it has none. A double-byte character is never a mnemonic.
#pragma once

#include <cctype>
#include <string>

#include "machine/paths.h"
#include "win32.h"

namespace vyx::user32 {

inline unsigned char MnemonicOf(const std::string& text) {
    UINT codePage = GetACP();
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (machine::IsLeadByte(codePage, c)) {
            ++i;
        } else if (c == '&') {
            if (text[i + 1] != '&') return static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(text[i + 1])));
            ++i;
        }
    }
    return 0;
}

}  // namespace vyx::user32
