#include "listlock.h"

#include <cctype>
#include <string>

namespace {

// Longer than any add takes; a holder that hangs this long is broken.
constexpr DWORD kLockTimeoutMs = 30000;

// One name for every spelling of the file: profile paths ignore case.
std::string MutexNameFor(const char* profileFile) {
    std::string name = "VyxTagList_";
    for (const char* p = profileFile; *p; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        name += std::isalnum(c) ? char(std::toupper(c)) : '_';
    }
    return name;
}

}  // namespace

TagListLock::TagListLock(const char* profileFile)
    : m_mutex(CreateMutexA(nullptr, FALSE, MutexNameFor(profileFile).c_str())) {
    if (!m_mutex) return;
    // An abandoned mutex is ours now; each profile key is written whole, so
    // the dead holder left nothing torn behind.
    DWORD wait = WaitForSingleObject(m_mutex.get(), kLockTimeoutMs);
    m_held = wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED;
    if (!m_held) SetLastError(wait == WAIT_TIMEOUT ? ERROR_TIMEOUT : GetLastError());
}

TagListLock::~TagListLock() {
    if (m_held) ReleaseMutex(m_mutex.get());
}
