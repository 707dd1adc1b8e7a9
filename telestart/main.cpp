// telestart.exe: no window and no message loop of its own; the work is
// done during start-up. Exit code 0 when a road to the TV page was taken,
// 1 when no adapter offers it.
#include "telestart.h"

int main() {
    Telestart telestart;
    return telestart.Run() ? 0 : 1;
}
