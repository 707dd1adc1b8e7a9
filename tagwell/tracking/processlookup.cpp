/*
 * Names processes by walking a tool-help process snapshot whose three functions are looked up from
 * KERNEL32 at each walk. WalkProcesses owns the snapshot handle and passes each entry to a
 * callback, which ends the walk by returning true. GetProcessExeName matches by process identifier
 * and IsProgramRunning by executable file name.
 */
#include "processlookup.h"

#include <cstring>

#include "handles.h"
#include "procaddress.h"

namespace {

using UniqueSnapshot = UniqueHandle<HANDLE, CloseHandle, -1>;

struct ToolHelp {
    HANDLE(WINAPI* createSnapshot)(DWORD, DWORD) = nullptr;
    BOOL(WINAPI* first)(HANDLE, LPPROCESSENTRY32) = nullptr;
    BOOL(WINAPI* next)(HANDLE, LPPROCESSENTRY32) = nullptr;
};

// 1 only when all three exports are found; any missing one makes the walk report no snapshot.
int LookUpToolHelp(ToolHelp& help) {
    help.createSnapshot =
        FindExport<decltype(help.createSnapshot)>("KERNEL32", "CreateToolhelp32Snapshot");
    help.first = FindExport<decltype(help.first)>("KERNEL32", "Process32First");
    help.next = FindExport<decltype(help.next)>("KERNEL32", "Process32Next");
    return help.createSnapshot && help.first && help.next;
}

// Walks every process entry until visit returns true; 0 when no snapshot.
template <typename Visit>
int WalkProcesses(Visit visit) {
    ToolHelp help;
    if (!LookUpToolHelp(help)) return 0;
    // The handle closes with CloseHandle when the walk returns, on every path after this line.
    UniqueSnapshot snapshot(help.createSnapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot) return 0;
    PROCESSENTRY32 entry = {};
    // Process32First requires dwSize to be set before it is called.
    entry.dwSize = sizeof entry;
    for (BOOL more = help.first(snapshot.get(), &entry); more;
         more = help.next(snapshot.get(), &entry)) {
        if (visit(entry)) break;
    }
    return 1;
}

void CopyText(char* destination, const char* source, size_t size) {
    // strncpy does not terminate a source that fills the count, so the last byte is forced to
    // '\0': at most size-1 characters are kept.
    std::strncpy(destination, source, size - 1);
    destination[size - 1] = '\0';
}

}  // namespace

const char* ExeFileNameOf(const char* path) {
    const char* slash = std::strrchr(path, '\\');
    return slash ? slash + 1 : path;
}

int GetProcessExeName(DWORD processId, char* exeName, char* fullPath) {
    return WalkProcesses([&](const PROCESSENTRY32& entry) {
        if (entry.th32ProcessID != processId) return false;
        CopyText(fullPath, entry.szExeFile, MAX_PATH);
        CopyText(exeName, ExeFileNameOf(entry.szExeFile), 64);
        return true;
    });
}

int tracking::IsProgramRunning(const char* exeName, DWORD* processId) {
    int found = 0;
    WalkProcesses([&](const PROCESSENTRY32& entry) {
        // Only the file-name part is compared, so "C:\\Games\\x.exe" matches "X.EXE"; the first
        // matching entry wins.
        if (lstrcmpiA(ExeFileNameOf(entry.szExeFile), exeName) != 0) return false;
        if (processId) *processId = entry.th32ProcessID;
        found = 1;
        return true;
    });
    return found;
}
