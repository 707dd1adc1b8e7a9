// The NT family's registry text: "Windows Registry Editor Version 5.00" in
// UTF-16LE with its byte-order mark and CR LF line ends, where the payloads of
// the text types in hex form (hex(1), hex(2), hex(7)) are UTF-16LE as well.
// The registry holds texts in the machine's code page; these convert between
// the two.
#pragma once

#include <string>
#include <string_view>

#include "win32/types.h"

namespace vyx::advapi32 {

inline constexpr std::string_view kRegedit4Header = "REGEDIT4";
inline constexpr std::string_view kUnicodeHeader = "Windows Registry Editor Version 5.00";

// Whether the value type's data is text (REG_SZ, REG_EXPAND_SZ, REG_MULTI_SZ).
bool IsTextType(DWORD type);

// Whether the bytes start with the UTF-16LE byte-order mark.
bool HasUnicodeMark(std::string_view bytes);

// UTF-16LE bytes (an even count, zeros included) to the code page's bytes;
// false when a character has no form in the code page.
bool WideBytesToCodePage(std::string_view wide, UINT codePage, std::string& out);
// The code page's bytes (zeros included) to UTF-16LE bytes; false when they
// are no text of the code page, or would not come back as the same bytes.
bool CodePageToWideBytes(std::string_view text, UINT codePage, std::string& out);

// A whole file: after its mark, UTF-16LE to the code page, or the code page's
// text to UTF-16LE with the mark and CR LF line ends.
bool DecodeUnicodeFile(std::string_view bytes, UINT codePage, std::string& text);
bool EncodeUnicodeFile(std::string_view text, UINT codePage, std::string& bytes);

}  // namespace vyx::advapi32
