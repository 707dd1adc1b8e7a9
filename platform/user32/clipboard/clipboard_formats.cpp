// Registered clipboard formats. The names live in one file of the machine's
// session, one per line in order of registration, read and extended under a
// file lock: a name's number is 0xC000 plus its line, so every process of the
// machine gets the same number, and a session (a boot) starts afresh.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "kernel32/entry_guard.h"
#include "machine/machine.h"
#include "win32.h"

namespace {

constexpr UINT kFirstFormat = 0xC000;
constexpr size_t kLongestName = 255;

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 32);
        if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 32);
        if (x != y) return false;
    }
    return true;
}

class LockedFile {
public:
    explicit LockedFile(const std::filesystem::path& path)
        : fd_(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
        if (fd_ >= 0) flock(fd_, LOCK_EX);
    }
    ~LockedFile() {
        if (fd_ >= 0) close(fd_);
    }
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;
    int Fd() const { return fd_; }

private:
    int fd_;
};

std::string ReadAll(int fd) {
    std::string text;
    char chunk[4096];
    ssize_t got;
    off_t at = 0;
    while ((got = pread(fd, chunk, sizeof chunk, at)) > 0) {
        text.append(chunk, size_t(got));
        at += got;
    }
    return text;
}

// The number of `name`, appended to the list when new; 0 when the list is
// full or cannot be written.
UINT FindOrAdd(int fd, const std::string& name) {
    std::string text = ReadAll(fd);
    UINT line = 0;
    for (size_t start = 0; start < text.size(); ++line) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (SameIgnoringCase(text.substr(start, end - start), name)) return kFirstFormat + line;
        start = end + 1;
    }
    if (kFirstFormat + line > 0xFFFF) return 0;
    std::string entry = name + "\n";
    if (pwrite(fd, entry.data(), entry.size(), off_t(text.size())) != ssize_t(entry.size()))
        return 0;
    return kFirstFormat + line;
}

}  // namespace

UINT WINAPI RegisterClipboardFormatA(LPCSTR name) try {
    std::string wanted = name ? name : "";
    if (wanted.empty() || wanted.size() > kLongestName ||
        wanted.find('\n') != std::string::npos) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::filesystem::path dir = vyx::machine::Current().SessionDir();
    std::error_code ignored;
    std::filesystem::create_directories(dir, ignored);
    LockedFile file(dir / "clipboard_formats");
    if (file.Fd() < 0) {
        SetLastError(ERROR_ACCESS_DENIED);
        return 0;
    }
    UINT format = FindOrAdd(file.Fd(), wanted);
    if (!format) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return format;
} catch (...) {
    return vyx::kernel32::Failed(UINT(0));
}
