// Serialises the find-a-slot-and-claim-it step of the tag lists between the
// processes of a machine: a named mutex per profile file. The file format has
// no room for a claim marker, so the lock is what keeps two adders off one slot.
// Every writer of a list section holds it, since an adder rewrites the whole
// section; it is never held while a box waits for a person.
#pragma once

#include "handles.h"

class TagListLock {
public:
    explicit TagListLock(const char* profileFile);
    ~TagListLock();
    TagListLock(const TagListLock&) = delete;
    TagListLock& operator=(const TagListLock&) = delete;

    // False when the mutex could not be made or was not obtained in time
    // (last error ERROR_TIMEOUT, or the platform's reason).
    bool Held() const { return m_held; }

private:
    UniqueHandle<HANDLE, CloseHandle> m_mutex;
    bool m_held = false;
};
