/*
 * Backs the layout change count with one named machine shared counter, created on first use and
 * never freed.
 */
#include "layout_count.h"

#include "machine/shared_counter.h"

namespace vyx::user32 {
namespace {

machine::SharedCounter& TheCount() {
    static auto* count = new machine::SharedCounter("window-layout-changes");
    return *count;
}

}  // namespace

void NoteLayoutChange() {
    TheCount().Note();
}

uint64_t LayoutChangeCount() {
    return TheCount().Count();
}

}  // namespace vyx::user32
