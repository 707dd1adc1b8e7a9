// MergeGameList, the export an installation looks up by name to bring the
// user's game list and setting files up to date with what it installed.
#include "merge.h"
#include "win32.h"

VYXAPI int WINAPI MergeGameList(char* installDir, const char* chipText) {
    try {
        return MergeDefaultGameList(installDir, chipText);
    } catch (...) {
        return 0;
    }
}
