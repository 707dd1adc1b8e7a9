#include "profile_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "machine/machine.h"
#include "win32/errors.h"

namespace vyx::kernel32::profile {
namespace {

DWORD ErrorForErrno(int error, DWORD otherwise) {
    switch (error) {
        case ENOENT: return ERROR_FILE_NOT_FOUND;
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

FileIdentity IdentityOf(const struct stat& st) {
    return FileIdentity{st.st_dev, st.st_ino, st.st_size,
                        int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

// FNV-1a: lock file names must agree between every process of the machine.
uint64_t StableHash(std::string_view s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(size_t(n));
    }
    return true;
}

}  // namespace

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

int UniqueFd::Release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
}

DWORD OpenForRead(const fs::path& host, OpenedFile& out) {
    // Non-blocking, so that a pipe or device under the name cannot hang us.
    UniqueFd fd(open(host.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.Get() < 0) return ErrorForErrno(errno, ERROR_READ_FAULT);
    struct stat st;
    if (fstat(fd.Get(), &st) != 0) return ERROR_READ_FAULT;
    if (!S_ISREG(st.st_mode)) return ERROR_ACCESS_DENIED;
    out.fd = std::move(fd);
    out.identity = IdentityOf(st);
    out.mode = st.st_mode & 07777;
    return 0;
}

bool IdentityAt(const fs::path& host, FileIdentity& out) {
    struct stat st;
    if (stat(host.c_str(), &st) != 0) return false;
    out = IdentityOf(st);
    return true;
}

DWORD ReadWhole(const OpenedFile& file, std::string& out) {
    out.clear();
    try {
        out.resize(size_t(file.identity.size));
    } catch (const std::bad_alloc&) {
        return ERROR_NOT_ENOUGH_MEMORY;
    }
    size_t done = 0;
    while (done < out.size()) {
        ssize_t n = pread(file.fd.Get(), out.data() + done, out.size() - done, off_t(done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return ErrorForErrno(errno, ERROR_READ_FAULT);
        if (n == 0) break;
        done += size_t(n);
    }
    out.resize(done);
    return 0;
}

WriterLock::WriterLock(std::string_view fileKey) {
    fs::path folder = machine::Current().SessionDir() / "locks";
    char name[40];
    std::snprintf(name, sizeof name, "profile-%016llx.lock",
                  static_cast<unsigned long long>(StableHash(fileKey)));
    fs::path lockFile = folder / name;
    UniqueFd fd(open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666));
    if (fd.Get() < 0 && errno == ENOENT) {
        std::error_code ec;
        fs::create_directories(folder, ec);
        fd = UniqueFd(open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666));
    }
    if (fd.Get() < 0) return;
    int rc;
    do {
        rc = flock(fd.Get(), LOCK_EX);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0) fd_ = std::move(fd);
}

namespace {

// Puts the new file in the old one's place at once. Over an existing file the
// two names are exchanged and the old file, now under the hidden name, is
// removed: a rename over an existing name makes ext4 force the new file's data
// to disk first, which costs several times the write itself. A writer killed
// between the two steps leaves the old file under the hidden name, never a
// part of either.
bool Swap(const std::string& temp, const fs::path& host) {
    if (renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, host.c_str(), RENAME_EXCHANGE) == 0) {
        unlink(temp.c_str());
        return true;
    }
    // No file to exchange with, or a file system that cannot exchange.
    return (errno == ENOENT || errno == EINVAL || errno == ENOSYS) &&
           rename(temp.c_str(), host.c_str()) == 0;
}

}  // namespace

DWORD ReplaceWhole(const fs::path& host, std::string_view bytes, unsigned mode, OpenedFile& out) {
    // Hidden beside the file: a rename within one folder is atomic, so other
    // processes and a writer killed midway see the old or the new file whole.
    // Like the platform's own profile writes, nothing is forced to disk.
    std::string name = ".";
    name += host.filename().string();
    name += ".XXXXXX";
    std::string temp = (host.parent_path() / name).string();
    UniqueFd fd(mkostemp(temp.data(), O_CLOEXEC));
    if (fd.Get() < 0) return ErrorForErrno(errno, ERROR_WRITE_FAULT);
    struct stat st;
    bool ok = fchmod(fd.Get(), mode) == 0 && WriteAll(fd.Get(), bytes) &&
              fstat(fd.Get(), &st) == 0;
    DWORD error = ok ? 0 : ErrorForErrno(errno, ERROR_WRITE_FAULT);
    if (ok && !Swap(temp, host)) {
        ok = false;
        error = ErrorForErrno(errno, ERROR_WRITE_FAULT);
    }
    if (!ok) {
        unlink(temp.c_str());
        return error == ERROR_FILE_NOT_FOUND ? ERROR_WRITE_FAULT : error;
    }
    out.fd = std::move(fd);
    out.identity = IdentityOf(st);
    out.mode = mode;
    return 0;
}

}  // namespace vyx::kernel32::profile
