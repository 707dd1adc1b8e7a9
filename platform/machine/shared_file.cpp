#include "shared_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace vyx::machine {

void* MapSharedFile(const std::filesystem::path& file, size_t size, int* fdOut) {
    int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0 && errno == ENOENT) {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    }
    if (fd < 0) return nullptr;
    struct stat st;
    void* page = MAP_FAILED;
    if (fstat(fd, &st) == 0 &&
        (static_cast<size_t>(st.st_size) >= size || posix_fallocate(fd, 0, off_t(size)) == 0))
        page = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (page == MAP_FAILED) {
        close(fd);
        return nullptr;
    }
    if (fdOut)
        *fdOut = fd;
    else
        close(fd);
    return page;
}

}  // namespace vyx::machine
