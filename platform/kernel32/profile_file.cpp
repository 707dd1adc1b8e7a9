/*
 * These are thin wrappers over POSIX file calls that turn errno values into Win32 last-error
 * codes. An identity (device, inode, size, modification time in nanoseconds, link count) is taken
 * from stat at each open, read and create. Reads and writes use pread and pwrite from offset 0, so
 * a descriptor's shared offset is never relied on. CreateWhole fills a hidden temporary file and
 * renames it over the target.
 */
#include "profile_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "win32/errors.h"

namespace vyx::kernel32::profile {
namespace {

// A modification time of 3 s plus 5 ns becomes 3000000005.
FileIdentity IdentityOf(const struct stat& st) {
    return FileIdentity{st.st_dev, st.st_ino, st.st_size,
                        int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec, st.st_nlink};
}

}  // namespace

// Without the self-check, moving into itself would close the descriptor it then keeps.
UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) close(fd_);
        fd_ = other.Release();
    }
    return *this;
}

UniqueFd::~UniqueFd() {
    if (fd_ >= 0) close(fd_);
}

// The caller becomes responsible for closing the returned descriptor.
int UniqueFd::Release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
}

DWORD ErrorForErrno(int error, DWORD otherwise) {
    switch (error) {
        case ENOENT: return ERROR_FILE_NOT_FOUND;
        // ENOTDIR means some component of the path was not a folder, hence a path error rather
        // than a file error.
        case ENOTDIR: return ERROR_PATH_NOT_FOUND;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR: return ERROR_ACCESS_DENIED;
        case EMFILE:
        case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
        case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
        default: return otherwise;
    }
}

DWORD OpenForRead(const fs::path& host, OpenedFile& out) {
    // Non-blocking, so that a pipe or device under the name cannot hang us.
    UniqueFd fd(open(host.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.Get() < 0) return ErrorForErrno(errno, ERROR_READ_FAULT);
    struct stat st;
    // fstat on the open descriptor describes the file actually opened, not whatever the name
    // points to later.
    if (fstat(fd.Get(), &st) != 0) return ERROR_READ_FAULT;
    // When this returns early, the descriptor is closed as fd goes out of scope.
    if (!S_ISREG(st.st_mode)) return ERROR_ACCESS_DENIED;
    out.fd = std::move(fd);
    out.identity = IdentityOf(st);
    // Only the permission, setuid, setgid and sticky bits are kept, not the file type.
    out.mode = st.st_mode & 07777;
    return 0;
}

bool IdentityAt(const fs::path& host, FileIdentity& out) {
    struct stat st;
    if (stat(host.c_str(), &st) != 0) return false;
    out = IdentityOf(st);
    return true;
}

bool IdentityOf(int fd, FileIdentity& out) {
    struct stat st;
    if (fstat(fd, &st) != 0) return false;
    out = IdentityOf(st);
    return true;
}

DWORD ReadAt(int fd, size_t length, std::string& out) {
    out.clear();
    try {
        out.resize(length);
    } catch (const std::bad_alloc&) {
        return ERROR_NOT_ENOUGH_MEMORY;
    }
    size_t done = 0;
    while (done < out.size()) {
        ssize_t n = pread(fd, out.data() + done, out.size() - done, off_t(done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return ErrorForErrno(errno, ERROR_READ_FAULT);
        // A file shorter than `length` ends the loop early; with length 100 and 60 bytes present,
        // `out` ends up holding 60.
        if (n == 0) break;
        done += size_t(n);
    }
    out.resize(done);
    return 0;
}

DWORD ReadCurrent(OpenedFile& file, std::string& out) {
    struct stat st;
    if (fstat(file.fd.Get(), &st) != 0) return ERROR_READ_FAULT;
    file.identity = IdentityOf(st);
    file.mode = st.st_mode & 07777;
    // The length comes from this fstat, so bytes appended after it are not read.
    return ReadAt(file.fd.Get(), size_t(st.st_size), out);
}

DWORD WriteAt(int fd, std::string_view bytes) {
    for (size_t done = 0; done < bytes.size();) {
        ssize_t n = pwrite(fd, bytes.data() + done, bytes.size() - done, off_t(done));
        if (n < 0 && errno == EINTR) continue;
        // A pwrite that returns 0 counts as ENOSPC, so the loop cannot spin forever.
        if (n <= 0) return ErrorForErrno(n < 0 ? errno : ENOSPC, ERROR_WRITE_FAULT);
        done += size_t(n);
    }
    return 0;
}

DWORD RewriteInPlace(int fd, std::string_view bytes, size_t oldSize) {
    if (DWORD error = WriteAt(fd, bytes)) return error;
    // The file is cut only when it shrinks, for example an old size of 120 and 80 new bytes gives
    // 80. With kAnySize it is always cut.
    if (bytes.size() < oldSize && ftruncate(fd, off_t(bytes.size())) != 0)
        return ErrorForErrno(errno, ERROR_WRITE_FAULT);
    return 0;
}

DWORD CreateWhole(const fs::path& host, std::string_view bytes, unsigned mode, OpenedFile& out) {
    // Written under a hidden name beside the file and renamed: a rename within
    // one folder is atomic, so nobody sees a part of the file.
    std::string name = ".";
    name += host.filename().string();
    name += ".XXXXXX";
    // The temporary file sits in the same folder as the target, so the rename never crosses
    // filesystems.
    std::string temp = (host.parent_path() / name).string();
    UniqueFd fd(mkostemp(temp.data(), O_CLOEXEC));
    if (fd.Get() < 0) return ErrorForErrno(errno, ERROR_WRITE_FAULT);
    struct stat st;
    DWORD error = 0;
    // mkostemp creates the file with mode 0600, so the requested mode is set explicitly.
    if (fchmod(fd.Get(), mode) != 0) error = ErrorForErrno(errno, ERROR_WRITE_FAULT);
    if (!error) error = WriteAt(fd.Get(), bytes);
    // The stat comes before the rename, so the identity is that of the written file.
    if (!error && (fstat(fd.Get(), &st) != 0 || rename(temp.c_str(), host.c_str()) != 0))
        error = ErrorForErrno(errno, ERROR_WRITE_FAULT);
    if (error) {
        unlink(temp.c_str());
        // An ENOENT here means the folder vanished, and it is reported as a write fault so that a
        // failed create is not read as a missing file.
        return error == ERROR_FILE_NOT_FOUND ? ERROR_WRITE_FAULT : error;
    }
    out.fd = std::move(fd);
    out.identity = IdentityOf(st);
    out.mode = mode;
    return 0;
}

}  // namespace vyx::kernel32::profile
