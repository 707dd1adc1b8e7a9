// Serialises the find-a-slot-and-claim-it step of the tag lists between the
// processes of a machine: a named mutex per profile file. The file format has
// no room for a claim marker, so the lock is what keeps two adders off one slot.
#pragma once

#include "handles.h"

class TagListLock {
public:
    explicit TagListLock(const char* profileFile);
    ~TagListLock();
    TagListLock(const TagListLock&) = delete;
    TagListLock& operator=(const TagListLock&) = delete;

    // False when the mutex could not be made or was not obtained in time.
    bool Held() const { return m_held; }

private:
    UniqueHandle<HANDLE, CloseHandle> m_mutex;
    bool m_held = false;
};
