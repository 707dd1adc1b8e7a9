/*
 * Implements CreateProcessA on posix_spawn. The command line's first token names the program,
 * which is searched for unless an application name is given; the working directory is resolved
 * next, and the rest of the line is split into argv using the C runtime's quoting rules. The child
 * gets the caller's environment, or the given block, with the machine variables replaced so that
 * it joins the same machine with its own directory and image. After the spawn, the child's record
 * is written to the session, a reaper adopts it, and process and thread handles are returned.
 */
#include <spawn.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "kernel32/entry_guard.h"
#include "machine/machine.h"
#include "machine/paths.h"
#include "module_search.h"
#include "process_internal.h"
#include "process_objects.h"

extern char** environ;

namespace vyx::kernel32 {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The program name at the start of a command line: up to the closing quote
// when quoted (no escapes), else up to the first blank.
std::string FirstToken(std::string_view line, size_t& end) {
    // Leading blanks are skipped before the name.
    size_t i = 0;
    while (i < line.size() && IsBlank(line[i])) ++i;
    std::string token;
    if (i < line.size() && line[i] == '"') {
        size_t close = line.find('"', i + 1);
        // An unclosed quote takes the rest of the line. For `"C:\My Game\g.exe" -x`, the token is
        // C:\My Game\g.exe and end points just past the closing quote.
        token = line.substr(i + 1, close == std::string_view::npos ? std::string_view::npos : close - i - 1);
        end = close == std::string_view::npos ? line.size() : close + 1;
    } else {
        size_t blank = i;
        while (blank < line.size() && !IsBlank(line[blank])) ++blank;
        token = line.substr(i, blank - i);
        // end stops at the blank, so the argument split starts there.
        end = blank;
    }
    return token;
}

// The arguments after the program name, split as the C runtime of the
// platform does: blanks separate outside quotes; 2n backslashes before a quote
// give n and the quote toggles quoting, 2n+1 give n and a literal quote.
std::vector<std::string> SplitArguments(std::string_view line) {
    std::vector<std::string> args;
    size_t i = 0;
    while (true) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        // Only blanks remain, so trailing blanks add no empty argument; a quoted `""` still yields
        // an empty one.
        if (i >= line.size()) return args;
        std::string arg;
        bool quoted = false;
        while (i < line.size() && (quoted || !IsBlank(line[i]))) {
            if (line[i] == '\\') {
                size_t slashes = 0;
                while (i < line.size() && line[i] == '\\') ++slashes, ++i;
                bool quoteFollows = i < line.size() && line[i] == '"';
                // Tracing: `a\\\"b` (three backslashes and a quote) gives one backslash and a
                // literal quote, a\"b. `a\\"b` gives one backslash, and the quote toggles quoting.
                // `a\\b` keeps both backslashes.
                arg.append(quoteFollows ? slashes / 2 : slashes, '\\');
                if (quoteFollows && slashes % 2) arg += '"', ++i;
            } else if (line[i] == '"') {
                // Inside quotes, `""` gives one literal quote and quoting stays on.
                if (quoted && i + 1 < line.size() && line[i + 1] == '"') arg += '"', ++i;
                else quoted = !quoted;
                ++i;
            } else {
                arg += line[i++];
            }
        }
        args.push_back(std::move(arg));
    }
}

DWORD ErrorFor(SearchResult result) {
    switch (result) {
        case SearchResult::BadName: return ERROR_INVALID_NAME;
        case SearchResult::PathNotFound: return ERROR_PATH_NOT_FOUND;
        // FileNotFound and any other result map here.
        default: return ERROR_FILE_NOT_FOUND;
    }
}

// The application name is taken as given: relative to the current
// directory, no search and no extension added.
SearchResult FindProgram(LPCSTR applicationName, const std::string& commandName, FoundFile& out) {
    // With no application name, the first command token goes to SearchFile with ".exe" as the
    // extension.
    if (!applicationName) return SearchFile(commandName, ".exe", out);
    machine::ResolvedPath resolved;
    machine::PathStatus status = machine::ResolvePath(applicationName, resolved);
    if (status == machine::PathStatus::BadName || status == machine::PathStatus::TooLong)
        return SearchResult::BadName;
    if (status != machine::PathStatus::Ok) return SearchResult::PathNotFound;
    std::error_code ec;
    // A directory or a missing file counts as FileNotFound.
    if (!resolved.exists || !std::filesystem::is_regular_file(resolved.host, ec))
        return SearchResult::FileNotFound;
    out = {resolved.windows, resolved.host};
    return SearchResult::Found;
}

// The Windows path is passed on in the child's environment; the host path is used for the chdir.
struct Directory {
    std::string windows;
    std::filesystem::path host;  // empty: stay where the caller is on the host
};

bool FindDirectory(LPCSTR currentDirectory, Directory& out) {
    // A null directory means the machine's current directory.
    std::string wanted = currentDirectory ? currentDirectory : machine::CurrentDirectory();
    machine::ResolvedPath resolved;
    std::error_code ec;
    bool ok = machine::ResolvePath(wanted, resolved) == machine::PathStatus::Ok && resolved.exists &&
              std::filesystem::is_directory(resolved.host, ec);
    if (!ok) {
        out = {wanted, {}};
        // An explicit directory that does not resolve fails, and the caller reports
        // ERROR_DIRECTORY. The caller's own unresolvable directory is let through with an empty
        // host path, so the child starts in the host's current directory.
        return !currentDirectory;  // the caller's own directory is not checked again
    }
    out = {resolved.windows, resolved.host};
    return true;
}

bool IsMachineVariable(std::string_view entry) {
    // Each name includes its '=', so a longer variable such as VYX_MACHINE_X is not matched.
    for (const char* name : {"VYX_MACHINE=", "VYX_CURRENT_DIRECTORY=", "VYX_IMAGE="})
        if (entry.substr(0, std::strlen(name)) == name) return true;
    return false;
}

std::vector<std::string> ChildEnvironment(LPVOID block, const Directory& dir, const std::string& image) {
    std::vector<std::string> env;
    if (block) {
        // The block is a run of NUL-terminated strings, ended by an empty string.
        for (const char* entry = static_cast<const char*>(block); *entry; entry += std::strlen(entry) + 1)
            if (!IsMachineVariable(entry)) env.emplace_back(entry);
    } else {
        for (char** entry = environ; *entry; ++entry)
            if (!IsMachineVariable(*entry)) env.emplace_back(*entry);
    }
    // Added after the filtering, so each appears exactly once and names this machine's root, the
    // child's directory and its image.
    env.push_back("VYX_MACHINE=" + machine::Current().Root().string());
    env.push_back("VYX_CURRENT_DIRECTORY=" + dir.windows);
    env.push_back("VYX_IMAGE=" + image);
    return env;
}

// The pointers point into the strings' buffers, so the strings must outlive the array and must not
// change.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (std::string& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

DWORD ErrorForSpawn(int error) {
    switch (error) {
        case ENOENT: return ERROR_FILE_NOT_FOUND;
        case EACCES:
        case EPERM: return ERROR_ACCESS_DENIED;
        case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
        // Every other spawn error is reported as ERROR_BAD_FORMAT.
        default: return ERROR_BAD_FORMAT;
    }
}

// Starts the host program; 0 and a last error when it cannot run.
pid_t Spawn(const FoundFile& program, std::vector<std::string> argv, std::vector<std::string> env,
            const Directory& dir) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The chdir happens only when the directory resolved to a host path.
    if (!dir.host.empty()) posix_spawn_file_actions_addchdir_np(&actions, dir.host.c_str());
    pid_t pid = 0;
    // Each temporary pointer array lives until the end of this full expression, which covers the
    // posix_spawn call.
    int error = posix_spawn(&pid, program.host.c_str(), &actions, nullptr, Pointers(argv).data(),
                            Pointers(env).data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        SetLastError(ErrorForSpawn(error));
        return 0;
    }
    return pid;
}

}  // namespace
}  // namespace vyx::kernel32

using namespace vyx::kernel32;

BOOL WINAPI CreateProcessA(LPCSTR applicationName, LPSTR commandLine, LPSECURITY_ATTRIBUTES,
                           LPSECURITY_ATTRIBUTES, BOOL, DWORD, LPVOID environment,
                           LPCSTR currentDirectory, LPSTARTUPINFOA,
                           LPPROCESS_INFORMATION processInformation) try {
    // An empty command line is treated like a missing one.
    bool noCommand = !commandLine || !*commandLine;
    if ((!applicationName && noCommand) || !processInformation) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The caller is registered first, so that its record exists in the session before the child's.
    RegisterCurrentProcess();
    std::string line = noCommand ? std::string() : std::string(commandLine);
    size_t nameEnd = 0;
    std::string commandName = FirstToken(line, nameEnd);
    FoundFile program;
    if (SearchResult found = FindProgram(applicationName, commandName, program); found != SearchResult::Found) {
        SetLastError(ErrorFor(found));
        return FALSE;
    }
    Directory dir;
    if (!FindDirectory(currentDirectory, dir)) {
        SetLastError(ERROR_DIRECTORY);
        return FALSE;
    }
    // argv[0] is the command token, or the application name when there is no command line:
    // "C:\A.EXE" with a null command line gives argv {"C:\A.EXE"}.
    std::vector<std::string> argv{noCommand ? std::string(applicationName) : commandName};
    // When both are given, argv[0] still comes from the command line, even though the program was
    // found by the application name.
    for (std::string& arg : SplitArguments(std::string_view(line).substr(nameEnd))) argv.push_back(std::move(arg));
    pid_t pid = Spawn(program, std::move(argv), ChildEnvironment(environment, dir, program.windows), dir);
    if (pid == 0) return FALSE;

    // The child is ours until reaped, so its start time can be read even if
    // it has already ended.
    ProcessRecord record{KeyOfAnyProcess(static_cast<DWORD>(pid)), static_cast<DWORD>(getpid()), program.windows};
    RecordProcess(record);
    // The session directory is captured now, so the reaper notes the exit code there even if the
    // current machine changes later.
    auto child = AdoptChild(record.key, vyx::machine::Current().SessionDir());
    auto process = std::make_shared<ProcessObject>(record.key, child);
    processInformation->hProcess = AddHandle(process);
    processInformation->hThread = AddHandle(std::make_shared<ThreadObject>(process));
    processInformation->dwProcessId = static_cast<DWORD>(pid);
    // The ThreadObject waits through the process object, so it signals when the child ends.
    processInformation->dwThreadId = static_cast<DWORD>(pid);  // the main thread's id is the pid
    return TRUE;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}
