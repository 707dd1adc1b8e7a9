// A machine-wide count of committed changes to the registry's values, made
// by any process through the store. Layers that keep what they read from the
// registry check it instead of reading again.
#pragma once

#include <cstdint>

namespace vyx::advapi32 {

// Called once a change is committed.
void NoteRegistryChange();
uint64_t RegistryChangeCount();

}  // namespace vyx::advapi32
