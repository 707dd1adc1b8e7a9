/*
 * Each profile file gets a control block: one shared page, mapped from a ".lock" file in the
 * session's "locks" folder, whose name comes from a stable hash of the file key, so every process
 * that opens the same key maps the same page. The page holds the sequence and the undo length, and
 * the same descriptor serves as the writers' flock. The ".undo" file beside it holds the undo
 * copy. A writer calls Lock, BeginRewrite, writes the file, then EndRewrite and Unlock. Recover
 * finishes a rewrite that was left unfinished.
 */
#include "profile_control.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "machine/machine.h"
#include "machine/shared_file.h"
#include "win32/errors.h"

namespace vyx::kernel32::profile {
namespace {

constexpr size_t kPageSize = 4096;

// FNV-1a: the names must agree between every process of the machine.
uint64_t StableHash(std::string_view s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

bool Flock(int fd, int operation) {
    int rc;
    do {
        rc = flock(fd, operation);
    } while (rc != 0 && errno == EINTR);
    return rc == 0;
}

}  // namespace

std::unique_ptr<FileControl> FileControl::Open(std::string_view fileKey) {
    std::filesystem::path folder = machine::Current().SessionDir() / "locks";
    // "profile-" plus sixteen hex digits and the terminator is 25 bytes, which fits in 40.
    char name[40];
    std::snprintf(name, sizeof name, "profile-%016llx",
                  static_cast<unsigned long long>(StableHash(fileKey)));
    std::filesystem::path base = folder / name;
    int fd = -1;
    void* page = machine::MapSharedFile(std::filesystem::path(base) += ".lock", kPageSize, &fd);
    // With no page there is no control; the cache then refuses edits with ERROR_ACCESS_DENIED.
    if (!page) return nullptr;
    return std::unique_ptr<FileControl>(new FileControl(
        static_cast<Page*>(page), UniqueFd(fd), std::filesystem::path(base) += ".undo"));
}

FileControl::FileControl(Page* page, UniqueFd lock, std::filesystem::path undoPath)
    : page_(page), lock_(std::move(lock)), undoPath_(std::move(undoPath)) {}

// Only the mapping is released here; the lock and undo descriptors close with their UniqueFd
// members.
FileControl::~FileControl() { munmap(page_, kPageSize); }

bool FileControl::Lock() { return Flock(lock_.Get(), LOCK_EX); }

// Readers take this non-blocking form, so they never wait behind a live writer.
bool FileControl::TryLock() { return Flock(lock_.Get(), LOCK_EX | LOCK_NB); }

void FileControl::Unlock() { Flock(lock_.Get(), LOCK_UN); }

DWORD FileControl::OpenUndo() {
    if (undo_.Get() >= 0) return 0;
    // The undo file is opened once, on first need, and kept for the object's lifetime.
    undo_ = UniqueFd(open(undoPath_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666));
    return undo_.Get() >= 0 ? 0 : ErrorForErrno(errno, ERROR_WRITE_FAULT);
}

DWORD FileControl::BeginRewrite(std::string_view bytes) {
    if (DWORD error = OpenUndo()) return error;
    // The copy is whole before the sequence says to use it.
    if (DWORD error = WriteAt(undo_.Get(), bytes)) return error;
    // A relaxed store is enough here, because the acq_rel increment that follows publishes it to
    // readers that load the sequence with acquire.
    page_->undoLength.store(bytes.size(), std::memory_order_relaxed);
    // The sequence becomes odd, for example 4 to 5, so readers switch to the undo copy.
    page_->sequence.fetch_add(1, std::memory_order_acq_rel);
    return 0;
}

void FileControl::EndRewrite() { page_->sequence.fetch_add(1, std::memory_order_acq_rel); }

// Adding 2 keeps the sequence even, for example 6 to 8, so readers see a change with no unfinished
// rewrite.
void FileControl::NoteNewFile() { page_->sequence.fetch_add(2, std::memory_order_acq_rel); }

DWORD FileControl::ReadUndo(std::string& out) {
    if (DWORD error = OpenUndo()) return error;
    // The undo file is never cut down, so the stored length, not the file's size, bounds the copy;
    // bytes left over from a longer earlier copy are ignored.
    size_t length = page_->undoLength.load(std::memory_order_relaxed);
    return ReadAt(undo_.Get(), length, out);
}

DWORD FileControl::Recover(const std::filesystem::path& host) {
    std::string bytes;
    if (DWORD error = ReadUndo(bytes)) return error;
    UniqueFd file(open(host.c_str(), O_WRONLY | O_CLOEXEC));
    // A file removed since has nothing left to mend.
    if (file.Get() < 0 && errno != ENOENT) return ErrorForErrno(errno, ERROR_WRITE_FAULT);
    if (file.Get() >= 0) {
        if (DWORD error = RewriteInPlace(file.Get(), bytes, kAnySize)) return error;
    }
    // This runs even when the file is gone, so the sequence becomes even again, for example 5 to
    // 6.
    EndRewrite();
    return 0;
}

}  // namespace vyx::kernel32::profile
