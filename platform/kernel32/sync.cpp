#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "handles.h"
#include "kernel32/entry_guard.h"
#include "machine/machine.h"

// A named mutex is a robust, recursive, process-shared pthread mutex in a
// small file of the session (<session>/mutexes/<name>). A robust mutex tells
// the next owner that its holder died (WAIT_ABANDONED) and is owned by a
// thread, as the platform's mutexes are. Every handle holds a shared flock on
// the file: a file that nobody holds is a mutex that no longer exists, and
// the next CreateMutexA makes it afresh.
namespace vyx::kernel32 {
namespace {

namespace fs = std::filesystem;

class MutexObject : public KernelObject {
public:
    MutexObject(int fd, pthread_mutex_t* mutex) : fd_(fd), mutex_(mutex) {}
    ~MutexObject() override {
        munmap(mutex_, sizeof *mutex_);
        if (fd_ >= 0) close(fd_);
    }
    DWORD Wait(DWORD milliseconds) override;
    bool Release() { return pthread_mutex_unlock(mutex_) == 0; }

private:
    int fd_;  // -1 for an unnamed mutex
    pthread_mutex_t* mutex_;
};

DWORD MutexObject::Wait(DWORD milliseconds) {
    DWORD real = ScaledTimeout(milliseconds);
    int result;
    if (real == 0) {
        result = pthread_mutex_trylock(mutex_);
    } else if (real == INFINITE) {
        result = pthread_mutex_lock(mutex_);
    } else {
        timespec deadline{};
        clock_gettime(CLOCK_MONOTONIC, &deadline);
        deadline.tv_sec += real / 1000;
        deadline.tv_nsec += static_cast<long>(real % 1000) * 1000000;
        if (deadline.tv_nsec >= 1000000000) deadline.tv_sec += 1, deadline.tv_nsec -= 1000000000;
        result = pthread_mutex_clocklock(mutex_, CLOCK_MONOTONIC, &deadline);
    }
    switch (result) {
        case 0: return WAIT_OBJECT_0;
        case EOWNERDEAD: pthread_mutex_consistent(mutex_); return WAIT_ABANDONED;
        case EBUSY:
        case ETIMEDOUT: return WAIT_TIMEOUT;
        default: SetLastError(ERROR_INVALID_HANDLE); return WAIT_FAILED;
    }
}

void InitMutex(pthread_mutex_t* mutex) {
    pthread_mutexattr_t attr;
    pthread_mutexattr_init(&attr);
    pthread_mutexattr_setpshared(&attr, PTHREAD_PROCESS_SHARED);
    pthread_mutexattr_setrobust(&attr, PTHREAD_MUTEX_ROBUST);
    pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(mutex, &attr);
    pthread_mutexattr_destroy(&attr);
}

pthread_mutex_t* Map(int fd) {
    void* memory = mmap(nullptr, sizeof(pthread_mutex_t), PROT_READ | PROT_WRITE,
                        fd >= 0 ? MAP_SHARED : MAP_SHARED | MAP_ANONYMOUS, fd, 0);
    return memory == MAP_FAILED ? nullptr : static_cast<pthread_mutex_t*>(memory);
}

// The naming rule of named objects: an optional "Global\" or "Local\"
// prefix, then any characters but "\" (a backslash would name a folder of
// the object namespace, which the platform does not have). The NT family's
// rule is built; 9x has no prefixes, and the suite's names satisfy both.
// "Local\" is the session's own namespace, the one a plain name lives in.
// 0 when the name may be used; else the platform's error.
DWORD CheckObjectName(std::string_view& name) {
    if (name.size() >= MAX_PATH) return ERROR_FILENAME_EXCED_RANGE;
    if (name.starts_with("Local\\")) name.remove_prefix(6);
    std::string_view rest = name.starts_with("Global\\") ? name.substr(7) : name;
    return rest.find('\\') == std::string_view::npos ? 0 : ERROR_PATH_NOT_FOUND;
}

// Mutex names are case-sensitive; they reach here without a backslash but
// the one after "Global".
std::string FileNameFor(std::string_view name) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : name) {
        if (std::isalnum(c) || c == '_' || c == '-') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// Serialises creation and opening, so that deciding whether a mutex exists
// and making it afresh are one step.
class FolderLock {
public:
    explicit FolderLock(const fs::path& folder)
        : fd_(open((folder / ".lock").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0644)) {
        if (fd_ >= 0) flock(fd_, LOCK_EX);
    }
    ~FolderLock() {
        if (fd_ >= 0) close(fd_);
    }
    bool Held() const { return fd_ >= 0; }

private:
    int fd_;
};

std::shared_ptr<MutexObject> OpenNamed(std::string_view name, bool create, bool& existed) {
    if (DWORD error = CheckObjectName(name)) {
        SetLastError(error);
        return nullptr;
    }
    fs::path folder = machine::Current().SessionDir() / "mutexes";
    std::error_code ec;
    fs::create_directories(folder, ec);
    FolderLock lock(folder);
    int fd = lock.Held() ? open((folder / FileNameFor(name)).c_str(),
                                O_RDWR | O_CLOEXEC | (create ? O_CREAT : 0), 0644)
                         : -1;
    if (fd < 0) {
        SetLastError(errno == ENOENT ? ERROR_FILE_NOT_FOUND : ERROR_ACCESS_DENIED);
        return nullptr;
    }
    existed = flock(fd, LOCK_EX | LOCK_NB) != 0;
    if (!existed && !create) {
        close(fd);
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    pthread_mutex_t* mutex = nullptr;
    // Reserved on disk, not sparse: a full disk fails here, not as a fault on first touch.
    int reserved = existed ? 0 : posix_fallocate(fd, 0, sizeof(pthread_mutex_t));
    if (reserved == 0) mutex = Map(fd);
    if (!mutex) {
        close(fd);
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    if (!existed) InitMutex(mutex);
    flock(fd, LOCK_SH);
    return std::make_shared<MutexObject>(fd, mutex);
}

}  // namespace
}  // namespace vyx::kernel32

using namespace vyx::kernel32;

BOOL WINAPI CloseHandle(HANDLE handle) try {
    if (handle == GetCurrentProcess()) return TRUE;  // the pseudo handle needs no closing
    if (RemoveHandle(handle)) return TRUE;
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

DWORD WINAPI WaitForSingleObject(HANDLE handle, DWORD milliseconds) try {
    auto object = LookupHandle(handle);
    return object ? object->Wait(milliseconds) : WAIT_FAILED;
} catch (...) {
    return vyx::kernel32::Failed(DWORD(WAIT_FAILED));
}

HANDLE WINAPI CreateMutexA(LPSECURITY_ATTRIBUTES, BOOL initialOwner, LPCSTR name) try {
    bool existed = false;
    std::shared_ptr<MutexObject> mutex;
    if (name && *name) {
        mutex = OpenNamed(name, true, existed);
    } else if (pthread_mutex_t* memory = Map(-1)) {
        InitMutex(memory);
        mutex = std::make_shared<MutexObject>(-1, memory);
    } else {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    }
    if (!mutex) return nullptr;
    if (initialOwner && !existed) mutex->Wait(0);  // an existing mutex ignores the request
    HANDLE handle = AddHandle(mutex);
    SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return handle;
} catch (...) {
    return vyx::kernel32::Failed(HANDLE(nullptr));
}

HANDLE WINAPI OpenMutexA(DWORD, BOOL, LPCSTR name) try {
    if (!name || !*name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    bool existed = false;
    auto mutex = OpenNamed(name, false, existed);
    return mutex ? AddHandle(mutex) : nullptr;
} catch (...) {
    return vyx::kernel32::Failed(HANDLE(nullptr));
}

BOOL WINAPI ReleaseMutex(HANDLE handle) try {
    auto mutex = LookupHandleAs<MutexObject>(handle);
    if (!mutex) return FALSE;
    if (mutex->Release()) return TRUE;
    SetLastError(ERROR_NOT_OWNER);
    return FALSE;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}
