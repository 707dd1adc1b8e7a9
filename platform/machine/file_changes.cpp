/*
 * Keeps one counter for the whole process over the session file "file-changes". The counter is
 * created on first use and never freed.
 */
#include "file_changes.h"

#include "shared_counter.h"

namespace vyx::machine {
namespace {

SharedCounter& TheCounter() {
    static auto* counter = new SharedCounter("file-changes");
    return *counter;
}

}  // namespace

void NoteFileChange() {
    TheCounter().Note();
}

uint64_t FileChangeCount() {
    return TheCounter().Count();
}

}  // namespace vyx::machine
