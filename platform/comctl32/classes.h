// The window classes of the common controls, registered once per process.
#pragma once

namespace vyx::comctl32 {

// Registers the tab control, list view, tree view and the other classes of this library that are
// not registered yet in the calling process.
void RegisterControlClasses();

}  // namespace vyx::comctl32
