// Page handles are numbered by one counter per machine, kept in the session
// folder under a file lock, so a handle stored in the registry by one process
// names no other page of the machine.
#include "comctl32/propsheet/page_handles.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>

#include "machine/machine.h"

namespace vyx::comctl32 {

uint32_t NextPageHandle() {
    std::filesystem::path dir = machine::Current().SessionDir();
    std::error_code ignored;
    std::filesystem::create_directories(dir, ignored);
    int fd = open((dir / "page_handles").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return 0;
    uint32_t last = 0;
    flock(fd, LOCK_EX);
    if (pread(fd, &last, sizeof last, 0) != sizeof last) last = 0;
    // From 0x10001 up and below 2^31: never 0 or -1, nor a page index.
    uint32_t next = last < 0x10001 || last >= 0x7FFFFFFE ? 0x10001 : last + 1;
    bool stored = pwrite(fd, &next, sizeof next, 0) == sizeof next;
    flock(fd, LOCK_UN);
    close(fd);
    return stored ? next : 0;
}

}  // namespace vyx::comctl32
