#include "profile_cache.h"

#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <time.h>

#include <atomic>
#include <cerrno>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>

#include "machine/file_changes.h"
#include "machine/machine.h"
#include "profile_control.h"
#include "profile_file.h"
#include "profile_names.h"
#include "profile_text.h"
#include "win32/errors.h"

namespace vyx::kernel32::profile {
namespace {

// A program touches a handful of profile files; each record keeps up to four
// descriptors open (the file, its writer's, the lock and the undo copy).
constexpr size_t kMaxRecords = 32;
constexpr unsigned kNewFileMode = 0644;
// How long a change made on the host, behind the machine's back, may go unseen.
constexpr int64_t kHostCheckNs = 100'000'000;
// The modification time of a file this process has just rewritten.
constexpr int64_t kUnknownTime = -1;

int64_t CoarseNow() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
    return int64_t(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

UINT CodePage() { return machine::Current().Desc().codePage; }

struct Record {
    fs::path host;
    std::unique_ptr<FileControl> control;  // null when the session cannot hold one
    OpenedFile file;                       // open while the file exists
    UniqueFd writer;                       // opened at the first rewrite
    std::string bytes;                     // the file as last read or written
    std::unique_ptr<ProfileText> text;     // null: to be read again
    uint64_t sequence = 0;                 // the control's, when `bytes` were current
    uint64_t changes = 0;                  // the machine's file changes at the last look
    int64_t checkedAt = 0;                 // when the host file was last looked at
    uint64_t lastUse = 0;
};

// The full name the profile functions know a file by; made only when the
// caller gave a bare file name, which lives in the Windows directory.
class FullName {
public:
    explicit FullName(LPCSTR file) : given_(file) {
        if (std::string_view(file).find_first_of("\\/:") == std::string_view::npos) {
            built_ = FullProfileName(file);
            given_ = built_.c_str();
        }
    }
    LPCSTR CStr() const { return given_; }
    std::string_view View() const { return given_; }

private:
    LPCSTR given_;
    std::string built_;
};

struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct Cache {
    std::mutex mutex;
    std::unordered_map<std::string, Record, NameHash, std::equal_to<>> records;  // by full name
    uint64_t clock = 0;
    bool inherited = false;  // this process was forked: the descriptors are its parent's
};

Cache* g_cache = nullptr;

// A forked child must not share its parent's lock descriptors, nor find the
// mutex held by a thread it does not have.
void BeforeFork() { g_cache->mutex.lock(); }
void AfterForkInParent() { g_cache->mutex.unlock(); }
void AfterForkInChild() {
    g_cache->inherited = true;
    g_cache->mutex.unlock();
}

Cache& TheCache() {
    static Cache* cache = [] {
        g_cache = new Cache;
        pthread_atfork(BeforeFork, AfterForkInParent, AfterForkInChild);
        machine::OnMachineChange([] {
            std::lock_guard<std::mutex> guard(g_cache->mutex);
            g_cache->records.clear();
        });
        return g_cache;
    }();
    return *cache;
}

void EvictOldest(Cache& cache) {
    auto oldest = cache.records.begin();
    for (auto it = cache.records.begin(); it != cache.records.end(); ++it)
        if (it->second.lastUse < oldest->second.lastUse) oldest = it;
    cache.records.erase(oldest);
}

// The record of `name`, made (its path looked up) when missing; null with
// `error` when the name leads nowhere.
Record* RecordOf(Cache& cache, const FullName& name, DWORD& error) {
    if (cache.inherited) {
        // Closing our copies leaves the parent's descriptors as they are.
        cache.records.clear();
        cache.inherited = false;
    }
    auto it = cache.records.find(name.View());
    if (it == cache.records.end()) {
        machine::ResolvedPath path;
        if ((error = ResolveProfile(name.CStr(), path)) != 0) return nullptr;
        if (cache.records.size() >= kMaxRecords) EvictOldest(cache);
        it = cache.records.emplace(std::string(name.View()), Record{}).first;
        it->second.host = std::move(path.host);
        it->second.control = FileControl::Open(FileKey(path.windows));
    }
    it->second.lastUse = ++cache.clock;
    error = 0;
    return &it->second;
}

// Reads the file again, whole, as the profile functions last left it.
DWORD Reread(Record& record) {
    FileControl* control = record.control.get();
    for (int attempt = 0;; ++attempt) {
        uint64_t before = control ? control->Sequence() : 0;
        std::string bytes;
        DWORD error = 0;
        if (FileControl::IsStable(before)) {
            error = ReadCurrent(record.file, bytes);
        } else {
            // A rewrite is under way, or its writer died: with the lock free,
            // mend the file and read it; else the undo copy is the file.
            bool mended = false;
            if (control->TryLock()) {
                mended = FileControl::IsStable(control->Sequence()) ||
                         control->Recover(record.host) == 0;
                control->Unlock();
            }
            if (mended) continue;
            error = control->ReadUndo(bytes);
        }
        if (error != 0) return error;
        if (!control || control->Sequence() == before) {
            record.text = std::make_unique<ProfileText>(bytes, CodePage());
            record.bytes = std::move(bytes);
            record.sequence = before;
            return 0;
        }
        if (attempt >= 8) sched_yield();
    }
}

// Makes the record current with the file; ERROR_FILE_NOT_FOUND when the file
// is not (or no longer) there.
DWORD Refresh(Record& record) {
    uint64_t sequence = record.control ? record.control->Sequence() : 0;
    uint64_t changes = machine::FileChangeCount();
    int64_t now = CoarseNow();
    bool lookAtHost = record.file.fd.Get() < 0 || !record.control || changes != record.changes ||
                      now - record.checkedAt >= kHostCheckNs;
    if (!lookAtHost && record.text && sequence == record.sequence) return 0;
    if (lookAtHost) {
        FileIdentity now_at_host;
        if (!IdentityAt(record.host, now_at_host)) {
            record.file = OpenedFile{};
            record.writer = UniqueFd{};
            record.text.reset();
            return ERROR_FILE_NOT_FOUND;
        }
        if (record.file.fd.Get() < 0 || !record.file.identity.SameFile(now_at_host)) {
            OpenedFile opened;
            if (DWORD error = OpenForRead(record.host, opened)) return error;
            record.file = std::move(opened);
            record.writer = UniqueFd{};
            record.text.reset();
        } else if (!(record.file.identity == now_at_host)) {
            // Our own last rewrite, whose time we did not ask for, is no change.
            const FileIdentity& known = record.file.identity;
            bool ownRewrite = known.mtimeNs == kUnknownTime && known.size == now_at_host.size &&
                              sequence == record.sequence;
            if (ownRewrite)
                record.file.identity = now_at_host;
            else
                record.text.reset();
        }
        record.changes = changes;
        record.checkedAt = now;
    }
    if (!record.text || sequence != record.sequence) return Reread(record);
    return 0;
}

bool IsMissing(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

// The file may have been made meanwhile, in another case, or its folder.
DWORD LookUpAgain(Record& record, const FullName& name) {
    machine::ResolvedPath path;
    if (DWORD error = ResolveProfile(name.CStr(), path)) return error;
    record.host = std::move(path.host);
    return path.exists ? Refresh(record) : ERROR_FILE_NOT_FOUND;
}

// Writes the new bytes over the file, keeping the old ones as the undo copy.
DWORD Rewrite(Record& record, std::string_view bytes) {
    if (record.writer.Get() < 0) {
        record.writer = UniqueFd(open(record.host.c_str(), O_WRONLY | O_CLOEXEC));
        if (record.writer.Get() < 0) return ErrorForErrno(errno, ERROR_WRITE_FAULT);
    }
    FileControl& control = *record.control;
    if (DWORD error = control.BeginRewrite(record.bytes)) return error;
    if (DWORD error = RewriteInPlace(record.writer.Get(), bytes, record.bytes.size())) {
        // The old bytes fit where they were; if even that fails the sequence
        // stays odd and readers keep reading the undo copy until it is mended.
        if (RewriteInPlace(record.writer.Get(), record.bytes, kAnySize) == 0) control.EndRewrite();
        return error;
    }
    control.EndRewrite();
    // The new modification time is not asked for (a system call per key):
    // the next look at the host reads the file once more.
    record.file.identity.size = off_t(bytes.size());
    record.file.identity.mtimeNs = kUnknownTime;
    return 0;
}

DWORD Create(Record& record, std::string_view bytes) {
    OpenedFile made;
    if (DWORD error = CreateWhole(record.host, bytes, kNewFileMode, made)) return error;
    record.file = std::move(made);
    record.writer = UniqueFd{};
    record.changes = machine::FileChangeCount();
    record.checkedAt = CoarseNow();
    record.control->NoteNewFile();
    return 0;
}

class HeldLock {
public:
    explicit HeldLock(FileControl& control) : control_(control), held_(control.Lock()) {}
    ~HeldLock() {
        if (held_) control_.Unlock();
    }
    bool Held() const { return held_; }

private:
    FileControl& control_;
    bool held_;
};

DWORD EditLocked(Record& record, const FullName& name, TextCallback<ProfileText&> edit) {
    FileControl& control = *record.control;
    if (!FileControl::IsStable(control.Sequence())) {
        if (DWORD error = control.Recover(record.host)) return error;
    }
    // A write must start from the file as it is, and must not go into a file
    // that was replaced or removed behind the machine's back: ask the open
    // file whether it is still the one at its name, unchanged.
    FileIdentity open;
    const FileIdentity& known = record.file.identity;
    if (record.file.fd.Get() >= 0 &&
        (!IdentityOf(record.file.fd.Get(), open) || open.links == 0 || open.size != known.size ||
         (known.mtimeNs != kUnknownTime && open.mtimeNs != known.mtimeNs)))
        record.checkedAt = CoarseNow() - kHostCheckNs;
    DWORD error = Refresh(record);
    if (IsMissing(error)) error = LookUpAgain(record, name);
    if (error != 0 && error != ERROR_FILE_NOT_FOUND) return error;
    bool exists = error == 0;
    // A file without any write permission stands for the read-only attribute.
    if (exists && (record.file.mode & 0222) == 0) return ERROR_ACCESS_DENIED;
    std::unique_ptr<ProfileText> text =
        exists ? std::move(record.text) : std::make_unique<ProfileText>("", CodePage());
    edit(*text);
    std::string bytes = text->Serialize();
    if ((error = exists ? Rewrite(record, bytes) : Create(record, bytes)) != 0) return error;
    record.text = std::move(text);
    record.bytes = std::move(bytes);
    record.sequence = control.Sequence();
    return 0;
}

}  // namespace

DWORD ReadProfile(LPCSTR file, TextCallback<const ProfileText&> read) {
    Cache& cache = TheCache();
    std::lock_guard<std::mutex> guard(cache.mutex);
    FullName name(file);
    try {
        DWORD error = 0;
        Record* record = RecordOf(cache, name, error);
        if (!record) return error;
        error = Refresh(*record);
        if (IsMissing(error)) error = LookUpAgain(*record, name);
        if (error != 0) {
            cache.records.erase(std::string(name.View()));
            return error;
        }
        read(*record->text);
        return 0;
    } catch (const std::bad_alloc&) {
        cache.records.erase(std::string(name.View()));
        return ERROR_NOT_ENOUGH_MEMORY;
    }
}

DWORD EditProfile(LPCSTR file, TextCallback<ProfileText&> edit) {
    Cache& cache = TheCache();
    std::lock_guard<std::mutex> guard(cache.mutex);
    FullName name(file);
    try {
        DWORD error = 0;
        Record* record = RecordOf(cache, name, error);
        if (!record) return error;
        if (!record->control) {
            cache.records.erase(std::string(name.View()));
            return ERROR_ACCESS_DENIED;
        }
        HeldLock lock(*record->control);
        if (!lock.Held()) return ERROR_ACCESS_DENIED;
        error = EditLocked(*record, name, edit);
        if (error != 0) record->text.reset();
        return error;
    } catch (const std::bad_alloc&) {
        cache.records.erase(std::string(name.View()));
        return ERROR_NOT_ENOUGH_MEMORY;
    }
}

}  // namespace vyx::kernel32::profile
