/*
 * Keeps the machine's process list as files under <session>/processes: a record named by pid, and
 * exit files named by pid and start time. Liveness and identity come from /proc/<pid>/stat, where
 * the start time tells a reused pid from its earlier owner. Files are written to a temporary name
 * and renamed, so readers see either the old contents or the new. A process registers once per
 * machine root, the first time a process API runs, and listing the processes also removes the
 * records of dead ones.
 */
#include "process_table.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include "machine/machine.h"
#include "machine/paths.h"
#include "process_internal.h"

namespace vyx::kernel32 {
namespace {

namespace fs = std::filesystem;

// Set by CreateProcessA in the environment of the programs it starts; taken
// and removed before main, so that programs those start by other means do not
// inherit an image path that is not theirs.
constexpr const char* kImageVariable = "VYX_IMAGE";

// Heap-allocated and never freed, so it is usable from the constructor below and at exit.
std::string& InheritedImage() {
    static std::string* image = new std::string;
    return *image;
}

// Runs when the library loads, before main.
__attribute__((constructor)) void TakeInheritedImage() {
    if (const char* image = std::getenv(kImageVariable)) {
        InheritedImage() = image;
        unsetenv(kImageVariable);
    }
}

struct ProcStat {
    bool exists = false;
    char state = '?';
    DWORD parentPid = 0;
    uint64_t startTime = 0;
};

// Fields of /proc/<pid>/stat after the command name, which may hold spaces.
ProcStat ReadProcStat(DWORD pid) {
    ProcStat stat;
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!in || !std::getline(in, text)) return stat;
    // The command name sits in parentheses and may hold spaces or ')', so parsing starts after the
    // last ')'.
    auto paren = text.rfind(')');
    if (paren == std::string::npos) return stat;
    std::istringstream fields(text.substr(paren + 1));
    std::string field;
    // Fields are numbered as in proc(5): 3 is the state, 4 the parent pid, 22 the start time.
    // exists is set only once field 22 is reached.
    for (int index = 3; fields >> field; ++index) {
        if (index == 3) stat.state = field[0];
        if (index == 4) stat.parentPid = static_cast<DWORD>(std::stoul(field));
        if (index == 22) {
            stat.startTime = std::stoull(field);
            stat.exists = true;
            break;
        }
    }
    return stat;
}

// Z is a zombie, and X and x are dead.
bool IsRunningState(char state) { return state != 'Z' && state != 'X' && state != 'x'; }

fs::path ProcessDir(const fs::path& sessionDir) { return sessionDir / "processes"; }

fs::path ExitFile(const fs::path& sessionDir, const ProcessKey& key) {
    // For pid 4242 started at tick 987654, the file is "4242-987654.exit", so a reused pid never
    // finds the old code.
    return ProcessDir(sessionDir) / (std::to_string(key.pid) + "-" + std::to_string(key.startTime) + ".exit");
}

bool WriteAtomically(const fs::path& path, const std::string& text) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    fs::path temp = path;
    // The temporary name is unique per process and thread, so concurrent writers do not share it;
    // the rename then replaces the target in one step.
    temp += ".tmp" + std::to_string(getpid()) + "-" + std::to_string(gettid());
    {
        std::ofstream out(temp, std::ios::trunc);
        out << text;
        if (!out.flush()) return false;
    }
    fs::rename(temp, path, ec);
    return !ec;
}

bool ReadRecord(const fs::path& file, ProcessRecord& record) {
    std::ifstream in(file);
    std::string line;
    bool haveStart = false;
    while (std::getline(in, line)) {
        auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        // A record is valid only with a start line; a missing parent or image keeps its default.
        if (key == "start") record.key.startTime = std::strtoull(value.c_str(), nullptr, 10), haveStart = true;
        if (key == "parent") record.parentPid = static_cast<DWORD>(std::strtoul(value.c_str(), nullptr, 10));
        if (key == "image") record.imagePath = value;
    }
    return haveStart;
}

// The Windows path of this program as it was started, without following
// symbolic links: a program linked into drive C: keeps its C: path.
std::string ImageFromCommandLine() {
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::string argv0;
    std::getline(in, argv0, '\0');
    std::error_code ec;
    fs::path host;
    // An argv[0] containing a slash is made absolute without following symbolic links. A bare name
    // falls back to /proc/self/exe, which does follow them.
    if (argv0.find('/') != std::string::npos) host = fs::absolute(argv0, ec).lexically_normal();
    if (host.empty() || !fs::exists(host, ec)) host = fs::read_symlink("/proc/self/exe", ec);
    fs::path driveC = machine::Current().DriveC().lexically_normal();
    fs::path relative = host.lexically_relative(driveC);
    // With drive C at /m/c, the host path /m/c/GAMES/GAME.EXE is relative GAMES/GAME.EXE, which
    // gives C:\GAMES\GAME.EXE. Paths outside drive C go to WindowsPathForHost.
    if (relative.empty() || *relative.begin() == "..") return machine::WindowsPathForHost(host);
    std::string out = "C:";
    for (const auto& part : relative) out += "\\" + part.string();
    return out;
}

struct Registration {
    std::mutex mutex;
    fs::path registeredRoot;
    std::string image;
};

Registration& TheRegistration() {
    static Registration* registration = new Registration;
    return *registration;
}

}  // namespace

bool IsProcessAlive(DWORD pid) {
    ProcStat stat = ReadProcStat(pid);
    return stat.exists && IsRunningState(stat.state);
}

bool IsProcessAlive(const ProcessKey& key) {
    ProcStat stat = ReadProcStat(key.pid);
    return stat.exists && IsRunningState(stat.state) && stat.startTime == key.startTime;
}

ProcessKey KeyOfProcess(DWORD pid) {
    ProcStat stat = ReadProcStat(pid);
    if (!stat.exists || !IsRunningState(stat.state)) return {pid, 0};
    return {pid, stat.startTime};
}

ProcessKey KeyOfAnyProcess(DWORD pid) {
    ProcStat stat = ReadProcStat(pid);
    return {pid, stat.exists ? stat.startTime : 0};
}

std::string CurrentImagePath() {
    Registration& r = TheRegistration();
    std::lock_guard<std::mutex> guard(r.mutex);
    // Worked out once and cached. An image handed down by CreateProcessA comes first.
    if (r.image.empty()) r.image = InheritedImage().empty() ? ImageFromCommandLine() : InheritedImage();
    return r.image;
}

bool RecordProcess(const ProcessRecord& record) {
    std::ostringstream text;
    text << "start=" << record.key.startTime << "\nparent=" << record.parentPid
         << "\nimage=" << record.imagePath << "\n";
    fs::path file = ProcessDir(machine::Current().SessionDir()) / std::to_string(record.key.pid);
    return WriteAtomically(file, text.str());
}

void RegisterCurrentProcess() {
    fs::path root = machine::Current().Root();
    {
        Registration& r = TheRegistration();
        std::lock_guard<std::mutex> guard(r.mutex);
        // Keyed by root, so switching to another machine registers this process again.
        if (r.registeredRoot == root) return;
        r.registeredRoot = root;
    }
    ProcessRecord self;
    self.key = KeyOfProcess(static_cast<DWORD>(getpid()));
    self.parentPid = static_cast<DWORD>(getppid());
    self.imagePath = CurrentImagePath();
    RecordProcess(self);
}

std::vector<ProcessRecord> LiveProcesses() {
    RegisterCurrentProcess();
    std::vector<ProcessRecord> out;
    std::error_code ec;
    fs::path dir = ProcessDir(machine::Current().SessionDir());
    // An iteration error ends the loop quietly, and a missing directory gives an empty list.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        // Exit files and temporary files do not have all-digit names, so they are skipped.
        if (name.empty() || !std::all_of(name.begin(), name.end(), ::isdigit)) continue;
        ProcessRecord record;
        record.key.pid = static_cast<DWORD>(std::strtoul(name.c_str(), nullptr, 10));
        if (!ReadRecord(it->path(), record)) continue;
        if (IsProcessAlive(record.key)) {
            out.push_back(std::move(record));
        } else if (!IsProcessAlive(record.key.pid)) {
            std::error_code ignored;  // the process is gone: its record goes too
            fs::remove(it->path(), ignored);
        }
    }
    // Oldest first by start time, with the pid breaking ties.
    std::sort(out.begin(), out.end(), [](const ProcessRecord& a, const ProcessRecord& b) {
        return a.key.startTime != b.key.startTime ? a.key.startTime < b.key.startTime
                                                  : a.key.pid < b.key.pid;
    });
    return out;
}

std::string ProcessImagePath(DWORD pid) {
    ProcessRecord record;
    fs::path file = ProcessDir(machine::Current().SessionDir()) / std::to_string(pid);
    if (!ReadRecord(file, record)) return {};
    record.key.pid = pid;
    // A stale record for a reused pid yields an empty path.
    return IsProcessAlive(record.key) ? record.imagePath : std::string();
}

bool NoteExitCodeIn(const fs::path& sessionDir, const ProcessKey& key, DWORD exitCode) {
    fs::path file = ExitFile(sessionDir, key);
    std::error_code ec;
    if (fs::exists(file, ec)) return false;  // the first to note the end wins
    return WriteAtomically(file, std::to_string(exitCode) + "\n");
}

bool FindExitCodeIn(const fs::path& sessionDir, const ProcessKey& key, DWORD& exitCode) {
    std::ifstream in(ExitFile(sessionDir, key));
    unsigned long long code = 0;
    // A missing or unreadable file returns false and leaves exitCode as it was.
    if (!(in >> code)) return false;
    exitCode = static_cast<DWORD>(code);
    return true;
}

bool NoteExitCode(const ProcessKey& key, DWORD exitCode) {
    return NoteExitCodeIn(machine::Current().SessionDir(), key, exitCode);
}

bool FindExitCode(const ProcessKey& key, DWORD& exitCode) {
    return FindExitCodeIn(machine::Current().SessionDir(), key, exitCode);
}

}  // namespace vyx::kernel32
