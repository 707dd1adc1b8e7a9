/*
 * Builds test machines from the shipped TV descriptions and gives tests ways to act on a running
 * machine and look into it. Tests can start a built program and collect its exit code, find and
 * end processes by executable name, find a property sheet by title and check its current page
 * against a fingerprint, and read back the recorded message boxes and dialogs. TvMachineWithModule
 * builds on TvMachine, and EndProcessesOf builds on ProcessesOf. MessageBoxes and Dialogs share
 * one filter over the UI record.
 */
#include "tv_machines.h"

#include "fingerprints.h"
#include "machine/paths.h"
#include "win32.h"

namespace telestart_test {

DescriptionBuilder TvMachine(const std::string& name) {
    return DescriptionBuilder::FromFile(std::string(VYX_TV_MACHINES) + "/tv-" + name + ".txt");
}

DescriptionBuilder TvMachineWithModule(const std::string& name) {
    DescriptionBuilder d = TvMachine(name);
    // Every name except "2000" gets the module copied into kUtilityDir, so "98" gains one Install
    // and "2000" comes back as read.
    if (name != "2000") d.Install(std::string(kUtilityDir) + "\\vyxtv.dll", "vyxtv.dll");
    return d;
}

int RunBuiltProgram(const char* name) {
    std::string program = vyx::machine::WindowsPathForHost(vyx::testing::BuiltBinaryDir() / name);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started = {};
    // The program is named as a Windows path with no command line. When the start fails, -1 is
    // returned before any handle exists, so nothing needs closing.
    if (!CreateProcessA(program.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &started))
        return -1;
    WaitForSingleObject(started.hProcess, INFINITE);
    // Starts at DWORD(-1) so that a failed GetExitCodeProcess still comes out of int(code) as -1.
    DWORD code = DWORD(-1);
    GetExitCodeProcess(started.hProcess, &code);
    CloseHandle(started.hProcess);
    CloseHandle(started.hThread);
    return int(code);
}

std::vector<DWORD> ProcessesOf(const char* exeName) {
    std::vector<DWORD> found;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return found;
    PROCESSENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry)) {
        // A full path on 9x; its last part names the program.
        const char* name = entry.szExeFile;
        // Keeps the text after the last backslash or slash. For "C:\WINDOWS\TELESTART.EXE" the
        // name becomes "TELESTART.EXE", which lstrcmpiA then matches against "telestart.exe"
        // without regard to case.
        for (const char* p = entry.szExeFile; *p; ++p)
            if (*p == '\\' || *p == '/') name = p + 1;
        if (lstrcmpiA(name, exeName) == 0) found.push_back(entry.th32ProcessID);
    }
    CloseHandle(snapshot);
    return found;
}

void EndProcessesOf(const char* exeName) {
    for (DWORD pid : ProcessesOf(exeName)) {
        // Processes that cannot be opened are skipped. Each terminated one is waited on for up to
        // 10 s, so a check made afterwards finds it gone.
        HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid);
        if (!process) continue;
        TerminateProcess(process, 1);
        WaitForSingleObject(process, 10000);
        CloseHandle(process);
    }
}

HWND SheetTitled(const std::string& title) {
    return FindTopLevelDialog([&](HWND top) {
        char text[256] = "";
        GetWindowTextA(top, text, sizeof text);
        // The title only has to contain the given text; the fingerprint keeps out other windows
        // whose titles hold the same words.
        return std::string(text).find(title) != std::string::npos &&
               MatchesFingerprint(top, kPropertySheetFrame);
    });
}

bool ShowsTvPage(HWND sheet) {
    // A null answer for the current page gives false without checking any fingerprint.
    HWND page = HWND(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
    return page && MatchesFingerprint(page, kOpenTvPage);
}

namespace {
std::vector<Shown> OfKind(const char* kind) {
    std::vector<Shown> out;
    // Each call reads the record afresh and keeps entries whose kind equals the given string
    // exactly.
    for (const Shown& s : vyx::user32::ui::ReadShown())
        if (s.kind == kind) out.push_back(s);
    return out;
}
}  // namespace

std::vector<Shown> MessageBoxes() { return OfKind("messagebox"); }
std::vector<Shown> Dialogs() { return OfKind("dialog"); }

}  // namespace telestart_test
