/*
 * Copies a file beside itself as ".old", then ".old2" up to ".old99", stopping at the first error
 * other than the name being taken.
 */
#include "keepaside.h"

#include "profile.h"
#include "win32.h"

namespace {

constexpr int kMaxCopies = 99;

}  // namespace

std::string KeepFileAside(const std::string& path) {
    for (int n = 1; n <= kMaxCopies; ++n) {
        std::string copy = path + ".old" + (n > 1 ? std::to_string(n) : "");
        if (CopyFileA(path.c_str(), copy.c_str(), TRUE)) {
            AddStoreNotice("kept " + path + " aside as " + copy);
            return copy;
        }
        if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS)
            return {};
    }
    return {};
}
