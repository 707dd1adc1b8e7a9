/*
 * Maps path-resolution results and host file modes to the platform's errors and attributes, and
 * implements file copy, delete and attribute queries on them. Each exported function resolves its
 * argument with ResolveArgument and checks the target through CheckExistingFile and
 * HostAttributes. It then acts on the host path and reports changes to NoteFileChange.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <system_error>

#include "file_paths.h"
#include "kernel32/entry_guard.h"
#include "machine/file_changes.h"
#include "machine/machine.h"

namespace fs = std::filesystem;

namespace vyx::kernel32 {

DWORD PathStatusError(machine::PathStatus status) {
    switch (status) {
        case machine::PathStatus::Ok:
            return ERROR_SUCCESS;
        case machine::PathStatus::BadName:
            return ERROR_INVALID_NAME;
        case machine::PathStatus::TooLong:
            return ERROR_FILENAME_EXCED_RANGE;
        case machine::PathStatus::NoDrive:
        case machine::PathStatus::ParentMissing:
            return ERROR_PATH_NOT_FOUND;
    }
    // Reached only for a status value outside the named ones.
    return ERROR_PATH_NOT_FOUND;
}

bool ResolveArgument(LPCSTR path, machine::ResolvedPath& out, bool wildcardsInLast) {
    if (!path) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    machine::PathStatus status = machine::ResolvePath(path, out, wildcardsInLast);
    if (status != machine::PathStatus::Ok) {
        SetLastError(PathStatusError(status));
        return false;
    }
    return true;
}

DWORD HostAttributes(const fs::path& host) {
    struct stat st {};
    // stat follows symbolic links, so a link whose target is gone reads as missing.
    if (stat(host.c_str(), &st) != 0) return INVALID_FILE_ATTRIBUTES;
    DWORD attributes = 0;
    if (S_ISDIR(st.st_mode)) attributes |= FILE_ATTRIBUTE_DIRECTORY;
    if (!(st.st_mode & S_IWUSR)) attributes |= FILE_ATTRIBUTE_READONLY;
    if (!S_ISDIR(st.st_mode) && (st.st_mode & S_IXUSR)) attributes |= FILE_ATTRIBUTE_ARCHIVE;
    // A 0644 file gives FILE_ATTRIBUTE_NORMAL, 0444 READONLY and 0744 ARCHIVE, while a 0755 folder
    // gives DIRECTORY alone, since execute is ignored on folders.
    return attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
}

}  // namespace vyx::kernel32

namespace {

using vyx::kernel32::HostAttributes;
using vyx::kernel32::ResolveArgument;
using vyx::machine::ResolvedPath;

// An existing plain file to read or replace; sets the last error otherwise.
bool CheckExistingFile(const ResolvedPath& path, bool forWriting) {
    if (!path.exists) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return false;
    }
    // The host is read again rather than relying on the resolver's flag; a file missing now is
    // also reported as not found.
    DWORD attributes = HostAttributes(path.host);
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return false;
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) ||
        (forWriting && (attributes & FILE_ATTRIBUTE_READONLY))) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    return true;
}

// Copies beside the target and renames over it, so a reader of the target
// sees the old file or the new one, never a part.
bool ReplaceWithCopy(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::path temporary = to;
    // For a target "/data/a.txt" and process 4242 the copy is written to
    // "/data/a.txt.vyxcopy-4242", in the target's folder, so the rename stays on one file system.
    temporary += ".vyxcopy-" + std::to_string(getpid());
    fs::copy_file(from, temporary, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::last_write_time(temporary, fs::last_write_time(from, ec), ec);
    if (!ec) fs::rename(temporary, to, ec);
    if (ec) {
        // On any failure the partial copy is removed; ec is reused, so the caller sees only false.
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace

BOOL WINAPI CopyFileA(LPCSTR existingFileName, LPCSTR newFileName, BOOL failIfExists) try {
    ResolvedPath from, to;
    if (!ResolveArgument(existingFileName, from) || !CheckExistingFile(from, false)) return FALSE;
    if (!ResolveArgument(newFileName, to)) return FALSE;
    if (to.exists) {
        if (failIfExists) {
            SetLastError(ERROR_FILE_EXISTS);
            return FALSE;
        }
        // An existing target must be a writable non-folder; a read-only one fails with
        // ERROR_ACCESS_DENIED before any copying.
        if (!CheckExistingFile(to, true)) return FALSE;
    }
    bool copied = ReplaceWithCopy(from.host, to.host);
    // The change is noted before the result is checked, so a failed copy is reported too.
    vyx::machine::NoteFileChange();
    if (!copied) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    return TRUE;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

BOOL WINAPI DeleteFileA(LPCSTR fileName) try {
    ResolvedPath path;
    // Read-only files and folders are refused here with ERROR_ACCESS_DENIED.
    if (!ResolveArgument(fileName, path) || !CheckExistingFile(path, true)) return FALSE;
    if (unlink(path.host.c_str()) != 0) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    vyx::machine::NoteFileChange();
    return TRUE;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

DWORD WINAPI GetFileAttributesA(LPCSTR fileName) try {
    ResolvedPath path;
    if (!ResolveArgument(fileName, path)) return INVALID_FILE_ATTRIBUTES;
    DWORD attributes = path.exists ? HostAttributes(path.host) : INVALID_FILE_ATTRIBUTES;
    // A path that resolves but names nothing gives ERROR_FILE_NOT_FOUND. A resolution failure
    // keeps the error ResolveArgument set, such as ERROR_PATH_NOT_FOUND for a missing parent.
    if (attributes == INVALID_FILE_ATTRIBUTES) SetLastError(ERROR_FILE_NOT_FOUND);
    return attributes;
} catch (...) {
    return vyx::kernel32::Failed(INVALID_FILE_ATTRIBUTES);
}
