/*
 * Turns the exception being handled into a platform error code. Memory exhaustion becomes
 * ERROR_NOT_ENOUGH_MEMORY, system and generic error codes are mapped through their errno value,
 * and anything else becomes the internal-error code.
 */
#include "entry_guard.h"

#include <cerrno>
#include <new>
#include <stdexcept>
#include <system_error>

namespace vyx::kernel32 {

namespace {

// The platform's numbers for a full disk and for a fault inside a function.
constexpr DWORD kErrorDiskFull = 112;
constexpr DWORD kErrorInternal = 1359;

DWORD ErrorOfErrno(int error) {
    switch (error) {
        case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
        case ENOSPC:
        case EDQUOT: return kErrorDiskFull;
        case EACCES:
        case EPERM:
        case EROFS: return ERROR_ACCESS_DENIED;
        case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
        case ENOENT: return ERROR_FILE_NOT_FOUND;
        case ENOTDIR: return ERROR_PATH_NOT_FOUND;
        case EMFILE:
        case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
        // Any errno without a listed counterpart, such as EIO, falls to the internal-error code.
        default: return kErrorInternal;
    }
}

}  // namespace

DWORD ErrorOfException() noexcept {
    try {
        // Rethrows the exception in flight to sort it by type, so this works only inside a catch
        // handler; with none active, the rethrow terminates the program.
        throw;
    } catch (const std::bad_alloc&) {
        return ERROR_NOT_ENOUGH_MEMORY;
    } catch (const std::length_error&) {  // a size beyond what can be allocated
        return ERROR_NOT_ENOUGH_MEMORY;
    } catch (const std::system_error& e) {
        const std::error_category& category = e.code().category();
        if (category == std::generic_category() || category == std::system_category())
            return ErrorOfErrno(e.code().value());
        return kErrorInternal;
    } catch (...) {
        return kErrorInternal;
    }
}

}  // namespace vyx::kernel32
