// What the resource functions share with strings, pictures and dialogs.
#pragma once

#include <optional>
#include <string>

#include "win32.h"

namespace vyx::user32 {

struct FoundResource {
    const BYTE* data = nullptr;
    DWORD size = 0;
    LANGID language = 0;
};

// The identifier of a resource name: MAKEINTRESOURCE or "#123".
std::optional<WORD> ResourceId(LPCSTR name);

// Finds a resource of `module` (null: the executable) in the language the
// machine's user interface asks for. Returns ERROR_SUCCESS or the error code
// FindResourceA reports.
DWORD FindModuleResource(HMODULE module, WORD type, WORD name, FoundResource& out);

// The ANSI code page that texts of a language are delivered in.
UINT CodePageForLanguage(LANGID language);

// UTF-16 text in an ANSI code page ("?" for what the code page lacks).
std::string Utf16ToCodePage(const WCHAR* text, size_t length, UINT codePage);

}  // namespace vyx::user32
