// Host-side file work for profile files: opening with the file's identity,
// reading and rewriting whole files, and making a new file atomically.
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

// What tells one version of a file from another when it was changed by other
// means than the profile functions (which count their own changes).
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    int64_t mtimeNs = 0;
    nlink_t links = 0;  // 0 once the file was removed or replaced under its name
    bool operator==(const FileIdentity& o) const {
        return SameFile(o) && size == o.size && mtimeNs == o.mtimeNs;
    }
    bool SameFile(const FileIdentity& o) const { return device == o.device && inode == o.inode; }
};

struct OpenedFile {
    UniqueFd fd;
    FileIdentity identity;
    unsigned mode = 0;
};

// The last-error code for an errno value; `otherwise` for the unexpected ones.
DWORD ErrorForErrno(int error, DWORD otherwise);

// Opens an existing regular file for reading. Returns 0, or the last-error
// code: ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED (also for a folder or a
// device), ERROR_READ_FAULT.
DWORD OpenForRead(const fs::path& host, OpenedFile& out);
// The identity of the file now at `host`; false when there is none.
bool IdentityAt(const fs::path& host, FileIdentity& out);
// The identity of the open file `fd`; false when it cannot be asked.
bool IdentityOf(int fd, FileIdentity& out);
// Reads the whole file from its start, and its identity as it is now.
DWORD ReadCurrent(OpenedFile& file, std::string& out);
// Reads up to `length` bytes from the start of `fd`.
DWORD ReadAt(int fd, size_t length, std::string& out);

// Writes `bytes` at the start of `fd`.
DWORD WriteAt(int fd, std::string_view bytes);
// Writes `bytes` over the file's contents and cuts what followed when the
// file held `oldSize` bytes, or any number (kAnySize).
constexpr size_t kAnySize = static_cast<size_t>(-1);
DWORD RewriteInPlace(int fd, std::string_view bytes, size_t oldSize);

// Makes the file `host`, which did not exist, with `bytes` and `mode`, so that
// a reader never finds it half-written. On success `out` describes the new
// file, kept open.
DWORD CreateWhole(const fs::path& host, std::string_view bytes, unsigned mode, OpenedFile& out);

}  // namespace vyx::kernel32::profile
