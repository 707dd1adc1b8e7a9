// Resources of modules: found through the module's resource export, in the
// language of the machine's user interface.
#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <cstring>

#include "kernel32/entry_guard.h"
#include "machine/codepages.h"
#include "machine/machine.h"
#include "resource_image.h"
#include "resources_internal.h"

namespace vyx::user32 {
namespace {

// The export's signature: it returns the start of the module's resource image.
typedef const BYTE* (*ResourceExport)();

// The executable's own export, which GetProcAddress does not look up: the
// symbol must lie in the main program itself, not in a library it uses.
FARPROC ExecutableExport() {
    // dlsym on the handle from dlopen(nullptr) also searches the libraries the program has loaded.
    // So the symbol counts only when it lies in the same object as the dynamic section in that
    // handle's link map.
    void* self = dlopen(nullptr, RTLD_LAZY);
    link_map* map = nullptr;
    void* symbol = self ? dlsym(self, kResourceExport) : nullptr;
    Dl_info program, found;
    bool ok = symbol && dlinfo(self, RTLD_DI_LINKMAP, &map) == 0 && map &&
              dladdr(map->l_ld, &program) && dladdr(symbol, &found) &&
              found.dli_fbase == program.dli_fbase;
    // Closing balances the dlopen; the main program stays loaded, so symbol remains valid.
    if (self) dlclose(self);
    return ok ? reinterpret_cast<FARPROC>(symbol) : nullptr;
}

const ResourceImageHeader* ImageOf(HMODULE module) {
    HMODULE executable = GetModuleHandleA(nullptr);
    // A null module means the executable. The export is called on every lookup, and an image with
    // another magic or version counts as none.
    if (!module) module = executable;
    FARPROC proc = module == executable ? ExecutableExport()
                                        : GetProcAddress(module, kResourceExport);
    if (!proc) return nullptr;
    auto* header = reinterpret_cast<const ResourceImageHeader*>(
        reinterpret_cast<ResourceExport>(reinterpret_cast<void (*)()>(proc))());
    if (!header || std::memcmp(header->magic, kResourceMagic, 4) != 0 ||
        header->version != kResourceImageVersion)
        return nullptr;
    return header;
}

const ResourceImageEntry* Entries(const ResourceImageHeader* header) {
    return reinterpret_cast<const ResourceImageEntry*>(header + 1);
}

// Order of preference among the languages of one resource, as the platform
// chooses: the user's language, its neutral sublanguage, its default
// sublanguage, another of its sublanguages, neutral, US English, any English,
// then whatever exists.
int LanguageRank(LANGID have, LANGID want) {
    // With want 0x0407, a resource in 0x0407 ranks 0 and one in 0x0807 (same primary language,
    // sublanguage 2) ranks 3. One in 0x0409 ranks 5, and one in 0x0809 ranks 6.
    if (have == want) return 0;
    if (PRIMARYLANGID(have) == PRIMARYLANGID(want)) {
        if (SUBLANGID(have) == SUBLANG_NEUTRAL) return 1;
        return SUBLANGID(have) == SUBLANG_DEFAULT ? 2 : 3;
    }
    if (have == LANG_NEUTRAL) return 4;
    if (have == 0x409) return 5;
    if (PRIMARYLANGID(have) == LANG_ENGLISH) return 6;
    return 7;
}

// Scans every entry, and best must come in null. The strict comparison keeps the first entry among
// equal ranks, which the sort order makes the lowest language id. A known type without the name
// gives ERROR_RESOURCE_NAME_NOT_FOUND; an unknown type gives ERROR_RESOURCE_TYPE_NOT_FOUND.
DWORD FindEntry(const ResourceImageHeader* header, WORD type, WORD name, LANGID want,
                const ResourceImageEntry*& best) {
    if (!header) return ERROR_RESOURCE_DATA_NOT_FOUND;
    bool typeSeen = false;
    for (uint32_t i = 0; i < header->count; ++i) {
        const ResourceImageEntry& e = Entries(header)[i];
        if (e.type != type) continue;
        typeSeen = true;
        if (e.name != name) continue;
        if (!best || LanguageRank(e.language, want) < LanguageRank(best->language, want))
            best = &e;
    }
    if (best) return ERROR_SUCCESS;
    return typeSeen ? ERROR_RESOURCE_NAME_NOT_FOUND : ERROR_RESOURCE_TYPE_NOT_FOUND;
}

// The entry a resource handle stands for, when it is one of `module`'s.
const ResourceImageEntry* EntryOfHandle(HMODULE module, HRSRC handle) {
    const ResourceImageHeader* header = ImageOf(module);
    if (!header || !handle) return nullptr;
    auto* entry = reinterpret_cast<const ResourceImageEntry*>(handle);
    // A handle counts only when it points into this module's entry array, so a handle from another
    // module is refused.
    if (entry < Entries(header) || entry >= Entries(header) + header->count) return nullptr;
    return entry;
}

}  // namespace

std::optional<WORD> ResourceId(LPCSTR name) {
    if (IS_INTRESOURCE(name)) return static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name));
    // Otherwise only "#" followed by a decimal number is accepted. Requiring a digit right after
    // the "#" means strtoul never skips spaces or reads a sign.
    if (name[0] != '#' || name[1] < '0' || name[1] > '9') return std::nullopt;
    char* end = nullptr;
    unsigned long id = std::strtoul(name + 1, &end, 10);
    // Trailing characters or a value above 0xFFFF refuse the name: "#12a" and "#70000" both give
    // nullopt.
    if (*end || id > 0xFFFF) return std::nullopt;
    return static_cast<WORD>(id);
}

DWORD FindModuleResource(HMODULE module, WORD type, WORD name, FoundResource& out) {
    const ResourceImageHeader* header = ImageOf(module);
    const ResourceImageEntry* entry = nullptr;
    // The language is always the machine's user interface language. The entry's offset counts from
    // the start of the image.
    if (DWORD error = FindEntry(header, type, name, machine::Current().Desc().language, entry))
        return error;
    out.data = reinterpret_cast<const BYTE*>(header) + entry->offset;
    out.size = entry->size;
    out.language = entry->language;
    return ERROR_SUCCESS;
}

UINT CodePageForLanguage(LANGID language) {
    UINT codePage = machine::AnsiCodePageOfLanguage(language);
    // A language with no ANSI code page of its own gives 0, and then the machine's code page is
    // used instead.
    return codePage ? codePage : machine::Current().Desc().codePage;
}

std::string Utf16ToCodePage(const WCHAR* text, size_t length, UINT codePage) {
    if (length == 0) return {};
    int count = static_cast<int>(length);
    // The first call only measures, and a failed measure yields an empty string. Because the
    // length is given explicitly, no terminator is written.
    int needed = WideCharToMultiByte(codePage, 0, text, count, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(needed > 0 ? needed : 0), '\0');
    if (needed > 0)
        WideCharToMultiByte(codePage, 0, text, count, out.data(), needed, nullptr, nullptr);
    return out;
}

}  // namespace vyx::user32

namespace user32 = vyx::user32;

// A resource handle is the address of the resource's entry in its module's
// image; the data stays where the module put it, so loading and locking only
// hand its address on.
HRSRC WINAPI FindResourceExA(HMODULE module, LPCSTR type, LPCSTR name, WORD language) try {
    auto typeId = user32::ResourceId(type);
    auto nameId = user32::ResourceId(name);
    // The type is checked before the name, so when both are unusable strings the error names the
    // type.
    DWORD error = !typeId ? ERROR_RESOURCE_TYPE_NOT_FOUND
                  : !nameId ? ERROR_RESOURCE_NAME_NOT_FOUND
                            : ERROR_SUCCESS;
    const user32::ResourceImageEntry* entry = nullptr;
    if (!error) error = user32::FindEntry(user32::ImageOf(module), *typeId, *nameId, language, entry);
    if (error) {
        SetLastError(error);
        return nullptr;
    }
    return reinterpret_cast<HRSRC>(const_cast<user32::ResourceImageEntry*>(entry));
} catch (...) {
    return vyx::kernel32::Failed(HRSRC(nullptr));
}

HRSRC WINAPI FindResourceA(HMODULE module, LPCSTR name, LPCSTR type) try {
    // FindResourceA takes the name before the type, while FindResourceExA takes the type before
    // the name.
    return FindResourceExA(module, type, name, vyx::machine::Current().Desc().language);
} catch (...) {
    return vyx::kernel32::Failed(HRSRC(nullptr));
}

HGLOBAL WINAPI LoadResource(HMODULE module, HRSRC resource) try {
    // The handle must belong to this module; the result is the address of the data within the
    // image.
    const user32::ResourceImageEntry* entry = user32::EntryOfHandle(module, resource);
    if (!entry) {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return nullptr;
    }
    auto* base = reinterpret_cast<const BYTE*>(user32::ImageOf(module));
    return reinterpret_cast<HGLOBAL>(const_cast<BYTE*>(base + entry->offset));
} catch (...) {
    return vyx::kernel32::Failed(HGLOBAL(nullptr));
}

LPVOID WINAPI LockResource(HGLOBAL data) try {
    return data;
} catch (...) {
    return vyx::kernel32::Failed(LPVOID(nullptr));
}

DWORD WINAPI SizeofResource(HMODULE module, HRSRC resource) try {
    // The handle is checked the same way as in LoadResource; the size is the one recorded in the
    // entry.
    const user32::ResourceImageEntry* entry = user32::EntryOfHandle(module, resource);
    if (!entry) {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return 0;
    }
    return entry->size;
} catch (...) {
    return vyx::kernel32::Failed(DWORD(0));
}
