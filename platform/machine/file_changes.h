// A machine-wide count of changes made to files by other means than the
// profile functions (copies, deletions, tools on the host that say so).
// Layers that cache what a file holds check it instead of asking the disk.
#pragma once

#include <cstdint>

namespace vyx::machine {

// Called after a file of the machine was changed, replaced or removed.
void NoteFileChange();
// Moves whenever NoteFileChange runs in any process of the machine. Without a
// session to count in, it moves at every call, so callers check the disk.
uint64_t FileChangeCount();

}  // namespace vyx::machine
