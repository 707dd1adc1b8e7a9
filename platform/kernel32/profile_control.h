// The control block of one profile file, shared by every process of the
// machine: the writers' lock, a sequence number and an undo copy of the file.
//
// Writers rewrite the file in place while holding the lock: they first put
// the file's current bytes into the undo copy, make the sequence odd, write,
// and make it even again. Readers take no lock: they read the sequence before
// and after reading the file and read again when it moved; while it is odd
// the undo copy is the file. A writer killed midway leaves the sequence odd,
// and whoever finds it so with the lock free puts the undo copy back.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "profile_file.h"
#include "win32/types.h"

namespace vyx::kernel32::profile {

class FileControl {
public:
    // The control block of the file whose lower-cased full Windows name is
    // `fileKey`; null when the machine's session cannot hold it.
    static std::unique_ptr<FileControl> Open(std::string_view fileKey);
    ~FileControl();
    FileControl(const FileControl&) = delete;
    FileControl& operator=(const FileControl&) = delete;

    // Moves at every change made through the profile functions; odd while
    // the file is being rewritten or was left half-written.
    uint64_t Sequence() const { return page_->sequence.load(std::memory_order_acquire); }
    static bool IsStable(uint64_t sequence) { return sequence % 2 == 0; }

    // The writers' lock (an exclusive flock; callers keep one thread per
    // process at a time here).
    bool Lock();
    bool TryLock();
    void Unlock();

    // With the lock held: keeps `bytes` (the file as it is) as the undo copy,
    // then marks the rewrite as begun. 0 or the last-error code.
    DWORD BeginRewrite(std::string_view bytes);
    void EndRewrite();
    // With the lock held: the file was made anew, not rewritten.
    void NoteNewFile();

    // The undo copy: the whole file as it was before an unfinished rewrite.
    DWORD ReadUndo(std::string& out);
    // With the lock held and the sequence odd: puts the undo copy back into
    // `host` and makes the sequence even. 0 or the last-error code.
    DWORD Recover(const std::filesystem::path& host);

private:
    struct Page {
        std::atomic<uint64_t> sequence;
        std::atomic<uint64_t> undoLength;
    };
    FileControl(Page* page, UniqueFd lock, std::filesystem::path undoPath);
    DWORD OpenUndo();

    Page* page_;
    UniqueFd lock_;
    std::filesystem::path undoPath_;
    UniqueFd undo_;
};

}  // namespace vyx::kernel32::profile
