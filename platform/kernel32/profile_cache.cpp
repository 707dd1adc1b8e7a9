#include "profile_cache.h"

#include <memory>
#include <mutex>
#include <new>
#include <unordered_map>

#include "machine/machine.h"
#include "profile_file.h"
#include "profile_text.h"
#include "win32/errors.h"

namespace vyx::kernel32::profile {
namespace {

// A program touches a handful of profile files; each entry keeps one file open.
constexpr size_t kMaxEntries = 32;
constexpr unsigned kNewFileMode = 0644;

struct Entry {
    OpenedFile file;
    std::unique_ptr<ProfileText> text;
    uint64_t lastUse = 0;
};

struct Cache {
    std::mutex mutex;
    std::unordered_map<std::string, Entry> entries;  // by host path
    uint64_t clock = 0;
};

Cache& TheCache() {
    static Cache* cache = [] {
        auto* c = new Cache;
        machine::OnMachineChange([c] {
            std::lock_guard<std::mutex> guard(c->mutex);
            c->entries.clear();
        });
        return c;
    }();
    return *cache;
}

void EvictOldest(Cache& cache) {
    auto oldest = cache.entries.begin();
    for (auto it = cache.entries.begin(); it != cache.entries.end(); ++it)
        if (it->second.lastUse < oldest->second.lastUse) oldest = it;
    cache.entries.erase(oldest);
}

void Store(Cache& cache, const std::string& key, OpenedFile file,
           std::unique_ptr<ProfileText> text) {
    if (!cache.entries.contains(key) && cache.entries.size() >= kMaxEntries) EvictOldest(cache);
    cache.entries[key] = Entry{std::move(file), std::move(text), ++cache.clock};
}

// The entry of `host` made current with the file on disk; null with `error`
// set when the file cannot be read. Called with the cache's mutex held.
Entry* Refresh(Cache& cache, const std::filesystem::path& host, DWORD& error) {
    std::string key = host.string();
    auto it = cache.entries.find(key);
    // The cached version keeps its file open, so an equal identity can only
    // be that very file: one stat answers the common case.
    FileIdentity now;
    if (it != cache.entries.end() && IdentityAt(host, now) && now == it->second.file.identity) {
        it->second.lastUse = ++cache.clock;
        error = 0;
        return &it->second;
    }
    OpenedFile file;
    error = OpenForRead(host, file);
    if (it != cache.entries.end()) cache.entries.erase(it);
    if (error != 0) return nullptr;
    std::string bytes;
    if ((error = ReadWhole(file, bytes)) != 0) return nullptr;
    auto text = std::make_unique<ProfileText>(bytes, machine::Current().Desc().codePage);
    Store(cache, key, std::move(file), std::move(text));
    return &cache.entries[key];
}

}  // namespace

DWORD ReadProfileText(const std::filesystem::path& host,
                      const std::function<void(const ProfileText&)>& read) {
    Cache& cache = TheCache();
    std::lock_guard<std::mutex> guard(cache.mutex);
    try {
        DWORD error = 0;
        Entry* entry = Refresh(cache, host, error);
        if (!entry) return error;
        read(*entry->text);
        return 0;
    } catch (const std::bad_alloc&) {
        cache.entries.erase(host.string());
        return ERROR_NOT_ENOUGH_MEMORY;
    }
}

DWORD ReadProfileKey(const std::filesystem::path& host, std::string_view section,
                     std::string_view key, std::optional<std::string>& value) {
    value.reset();
    return ReadProfileText(host, [&](const ProfileText& text) {
        if (auto found = text.Find(section, key)) value.emplace(*found);
    });
}

DWORD EditProfileText(const std::filesystem::path& host,
                      const std::function<void(ProfileText&)>& edit) {
    Cache& cache = TheCache();
    std::lock_guard<std::mutex> guard(cache.mutex);
    try {
        DWORD error = 0;
        Entry* entry = Refresh(cache, host, error);
        if (!entry && error != ERROR_FILE_NOT_FOUND) return error;
        // A file without any write permission stands for the read-only attribute.
        if (entry && (entry->file.mode & 0222) == 0) return ERROR_ACCESS_DENIED;
        std::unique_ptr<ProfileText> text =
            entry ? std::move(entry->text)
                  : std::make_unique<ProfileText>("", machine::Current().Desc().codePage);
        unsigned mode = entry ? entry->file.mode : kNewFileMode;
        cache.entries.erase(host.string());
        edit(*text);
        OpenedFile replaced;
        if ((error = ReplaceWhole(host, text->Serialize(), mode, replaced)) != 0) return error;
        Store(cache, host.string(), std::move(replaced), std::move(text));
        return 0;
    } catch (const std::bad_alloc&) {
        cache.entries.erase(host.string());
        return ERROR_NOT_ENOUGH_MEMORY;
    }
}

DWORD WriteProfileKey(const std::filesystem::path& host, std::string_view section,
                      std::string_view key, std::string_view value) {
    return EditProfileText(host, [&](ProfileText& text) { text.Set(section, key, value); });
}

}  // namespace vyx::kernel32::profile
