// Host-side file work for profile files: opening with the file's identity,
// the cross-process writer lock, and replacing a file atomically.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "win32/types.h"

namespace vyx::kernel32::profile {

namespace fs = std::filesystem;

class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    UniqueFd(UniqueFd&& other) noexcept : fd_(other.Release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept;
    ~UniqueFd();
    int Get() const { return fd_; }
    int Release();

private:
    int fd_ = -1;
};

// What tells one version of a file from another. Writers always replace the
// file by a new one, and a cached version keeps its file open, so its inode
// number cannot be reused while the cache compares against it.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    int64_t mtimeNs = 0;
    bool operator==(const FileIdentity&) const = default;
};

struct OpenedFile {
    UniqueFd fd;
    FileIdentity identity;
    unsigned mode = 0;
};

// Opens an existing regular file for reading. Returns 0, or the last-error
// code: ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED (also for a folder or a
// device), ERROR_READ_FAULT.
DWORD OpenForRead(const fs::path& host, OpenedFile& out);
// The identity of the file now at `host`; false when there is none.
bool IdentityAt(const fs::path& host, FileIdentity& out);
// Reads the whole file from its start.
DWORD ReadWhole(const OpenedFile& file, std::string& out);

// Holds the writer lock of one profile file (flock on a lock file of the
// machine's session) from construction to destruction.
class WriterLock {
public:
    explicit WriterLock(std::string_view fileKey);
    bool Held() const { return fd_.Get() >= 0; }

private:
    UniqueFd fd_;
};

// Writes `bytes` into a new file beside `host` with `mode`, flushes it to disk
// and renames it over `host`, so that a reader sees the old or the new file,
// never a part. On success `out` describes the new file, kept open.
DWORD ReplaceWhole(const fs::path& host, std::string_view bytes, unsigned mode, OpenedFile& out);

}  // namespace vyx::kernel32::profile
