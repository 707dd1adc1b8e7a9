/*
 * Opens or creates a file, ensures it is at least the requested size, and maps it shared for
 * reading and writing. Each failure closes the descriptor, records the step and error code through
 * Failed, and returns null.
 */
#include "shared_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace vyx::machine {
namespace {

void* Failed(SharedFileError* error, const char* step, int code, int fd = -1) {
    if (fd >= 0) close(fd);
    if (error) *error = {step, code};
    return nullptr;
}

}  // namespace

std::string SharedFileError::Text() const {
    return std::string(step) + ": " + std::strerror(code);
}

void* MapSharedFile(const std::filesystem::path& file, size_t size, int* fdOut,
                    SharedFileError* error) {
    int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // A missing folder on the way is created once, and the open is retried.
    if (fd < 0 && errno == ENOENT) {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    }
    if (fd < 0) return Failed(error, "cannot open", errno);
    struct stat st;
    if (fstat(fd, &st) != 0) return Failed(error, "cannot open", errno, fd);
    // Reserved, not sparse: on a full disk a page would otherwise fault
    // (SIGBUS) the first time it is written.
    if (static_cast<size_t>(st.st_size) < size)
        if (int reserve = posix_fallocate(fd, 0, off_t(size)))
            return Failed(error, "cannot reserve its space", reserve, fd);
    void* page = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (page == MAP_FAILED) return Failed(error, "cannot map", errno, fd);
    // The mapping stays valid after the descriptor is closed, so the descriptor is kept only for
    // callers that pass fdOut.
    if (fdOut)
        *fdOut = fd;
    else
        close(fd);
    return page;
}

}  // namespace vyx::machine
