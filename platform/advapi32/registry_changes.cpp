/*
 * Keeps one SharedCounter named "registry-changes", created on first use; noting a change
 * increments it.
 */
#include "registry_changes.h"

#include "machine/shared_counter.h"

namespace vyx::advapi32 {
namespace {

machine::SharedCounter& TheCount() {
    static auto* count = new machine::SharedCounter("registry-changes");
    return *count;
}

}  // namespace

void NoteRegistryChange() {
    TheCount().Note();
}

uint64_t RegistryChangeCount() {
    return TheCount().Count();
}

}  // namespace vyx::advapi32
