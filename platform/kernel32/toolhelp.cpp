/*
 * Lists processes through toolhelp snapshots. CreateToolhelp32Snapshot copies the live process
 * table into a Snapshot kernel object at the moment it is called and returns a handle to it.
 * Process32First and Process32Next both go through Step, which shares the snapshot's cursor: First
 * rewinds it and Next continues from it. The three calls are registered as exports only on the
 * systems in kToolHelpSystems. On other systems, creating a snapshot fails with
 * ERROR_CALL_NOT_IMPLEMENTED.
 */
#include <cstring>
#include <vector>

#include "builtin_modules.h"
#include "handles.h"
#include "kernel32/entry_guard.h"
#include "machine/machine.h"
#include "process_table.h"

namespace vyx::kernel32 {
namespace {

constexpr unsigned kToolHelpSystems = kOs9x | kOs2000;  // not on NT 4
// Step copies whole records into caller memory, so this layout must match the size callers put in
// dwSize.
static_assert(sizeof(PROCESSENTRY32) == 296, "the platform's record size");

// Entries are fixed when the snapshot is created. next is the index of the record the next Step
// hands out.
class Snapshot : public KernelObject {
public:
    std::vector<PROCESSENTRY32> entries;
    size_t next = 0;
};

// 9x names each process by its full path, NT by its file name only.
PROCESSENTRY32 EntryFor(const ProcessRecord& record, bool nt) {
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    entry.cntUsage = nt ? 0 : 1;
    entry.th32ProcessID = record.key.pid;
    entry.cntThreads = 1;
    entry.th32ParentProcessID = record.parentPid;
    entry.pcPriClassBase = 8;  // normal priority
    std::string name = record.imagePath;
    // When the path has no backslash, rfind returns npos, and npos + 1 wraps to 0, so the whole
    // name is kept.
    if (nt) name = name.substr(name.rfind('\\') + 1);
    // The name is truncated so that the terminator copied by memcpy still fits in szExeFile.
    name.resize(std::min(name.size(), sizeof entry.szExeFile - 1));
    std::memcpy(entry.szExeFile, name.c_str(), name.size() + 1);
    return entry;
}

BOOL Step(HANDLE handle, LPPROCESSENTRY32 entry, bool first) {
    auto snapshot = LookupHandleAs<Snapshot>(handle);
    if (!snapshot) return FALSE;
    // A larger dwSize is accepted. The copy at the end overwrites the record, including dwSize,
    // with the 296-byte entry.
    if (!entry || entry->dwSize < sizeof(PROCESSENTRY32)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    if (first) snapshot->next = 0;
    // Once the cursor reaches the end, every further Next fails the same way until First rewinds
    // it.
    if (snapshot->next >= snapshot->entries.size()) {
        SetLastError(ERROR_NO_MORE_FILES);
        return FALSE;
    }
    *entry = snapshot->entries[snapshot->next++];
    return TRUE;
}

bool HasToolHelp() { return (CurrentOsMask() & kToolHelpSystems) != 0; }

}  // namespace
}  // namespace vyx::kernel32

using namespace vyx::kernel32;

// Only processes are listed; the other kinds give an empty snapshot.
HANDLE WINAPI CreateToolhelp32Snapshot(DWORD flags, DWORD) try {
    if (!HasToolHelp()) {
        SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
        return INVALID_HANDLE_VALUE;
    }
    auto snapshot = std::make_shared<Snapshot>();
    if (flags & TH32CS_SNAPPROCESS) {
        // The naming style is fixed when the snapshot is taken, not when its records are read.
        bool nt = vyx::machine::Current().Desc().os.IsNtFamily();
        for (const ProcessRecord& record : LiveProcesses()) snapshot->entries.push_back(EntryFor(record, nt));
    }
    return AddHandle(snapshot);
} catch (...) {
    return vyx::kernel32::Failed(INVALID_HANDLE_VALUE);
}

BOOL WINAPI Process32First(HANDLE snapshot, LPPROCESSENTRY32 entry) try {
    return Step(snapshot, entry, true);
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

BOOL WINAPI Process32Next(HANDLE snapshot, LPPROCESSENTRY32 entry) try {
    return Step(snapshot, entry, false);
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

namespace {

const BuiltinExportRegistration g_toolHelpExports(
    "kernel32.dll",
    {{"CreateToolhelp32Snapshot", AsFarProc(&CreateToolhelp32Snapshot), kToolHelpSystems},
     {"Process32First", AsFarProc(&Process32First), kToolHelpSystems},
     {"Process32Next", AsFarProc(&Process32Next), kToolHelpSystems}});

}  // namespace
