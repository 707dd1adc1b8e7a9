/*
 * Opens, creates and tracks the machine a process runs on. OpenOrCreate loads an existing root.
 * Otherwise it takes a lock shared between processes, builds the drive C: folders, links the built
 * files, writes seed.reg and finally machine.txt, and then loads the result. Current opens the
 * machine named by VYX_MACHINE, or the default root, on first use and ends the process if that
 * fails. Attach swaps in another machine, keeps the old one alive in a retired list and runs the
 * callbacks registered through OnMachineChange. All shared state sits behind one mutex, in a heap
 * object that is never destroyed.
 */
#include "machine.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <vector>

namespace vyx::machine {
namespace {

// A machine counts as finished when this file exists under its root. Both the quick check and the
// check under the lock test for it.
constexpr const char* kDescriptionFile = "machine.txt";

// Process-wide record of the open machine; each field is read or changed only while mutex is held.
struct State {
    std::mutex mutex;
    // Null until Current or Attach first opens a machine.
    std::shared_ptr<const Machine> current;
    std::vector<std::shared_ptr<const Machine>> retired;  // references handed out stay valid
    // Attach runs these after each switch, outside the lock, in the order they were registered.
    std::vector<std::function<void()>> callbacks;
};

State& GlobalState() {
    static State* state = new State;  // outlives every static destructor that might ask
    return *state;
}


// Writes a file so that a reader sees either nothing or all of it.
bool WriteFileAtomically(const fs::path& path, std::string_view text) {
    fs::path temp = path;
    // The temporary name carries the process id, so two processes writing the same file never
    // share a half-written copy.
    temp += ".new" + std::to_string(getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(text.data(), std::streamsize(text.size()));
        // A failed open or write leaves the stream failed, so flush reports it here and the target
        // is not touched.
        if (!out.flush()) return false;
    }
    std::error_code ec;
    // The rename replaces the target in one step, which is what spares readers a partial file.
    fs::rename(temp, path, ec);
    return !ec;
}

// Serialises the creation of one machine between processes.
class CreationLock {
public:
    // Blocks until no other process holds the lock on the root's .create.lock file. Closing the
    // descriptor in the destructor releases the lock. The lock file itself is never removed.
    explicit CreationLock(const fs::path& root)
        : fd_(open((root / ".create.lock").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0644)) {
        if (fd_ >= 0) flock(fd_, LOCK_EX);
    }
    ~CreationLock() {
        if (fd_ >= 0) close(fd_);
    }
    // False when the lock file could not be opened; OpenOrCreate then refuses to create.
    bool Held() const { return fd_ >= 0; }

private:
    int fd_;
};

// On failure the machine is null and the message is either the read failure or the parser's
// "file:line: message".
OpenResult Load(const fs::path& root) {
    fs::path file = root / kDescriptionFile;
    std::string text;
    if (!ReadWholeFile(file, text)) return {nullptr, "cannot read " + file.string()};
    DescriptionError error;
    auto description = ParseDescription(text, file.string(), error);
    if (!description) return {nullptr, error.message};
    return {std::make_shared<Machine>(root, std::move(*description)), {}};
}

// Host path of a path on drive C: of a machine being made ("C:\A\b.dll").
std::optional<fs::path> HostPathOnC(const fs::path& root, const std::string& windowsPath) {
    // Only absolute C: paths with a backslash after the colon are accepted, with the drive letter
    // in either case. "C:foo" and "D:\x" give nullopt.
    if (windowsPath.size() < 3 || (windowsPath[0] != 'C' && windowsPath[0] != 'c') ||
        windowsPath[1] != ':' || windowsPath[2] != '\\')
        return std::nullopt;
    fs::path host = root / "drive_c";
    std::string part;
    std::istringstream parts(windowsPath.substr(3));
    // Each backslash-separated part is appended in turn. An empty part from doubled separators, or
    // a "." or "..", rejects the whole path, so the result stays under root/drive_c. For example,
    // "C:\WINDOWS\SYSTEM\a.drv" becomes root/drive_c/WINDOWS/SYSTEM/a.drv.
    while (std::getline(parts, part, '\\')) {
        if (part.empty() || part == "." || part == "..") return std::nullopt;
        host /= part;
    }
    return host;
}

// Links one built file into drive C: as a symbolic link to its absolute path under BuiltFilesDir.
// Returns empty on success, else a message; the bad-path and not-built messages carry the
// description's file and line.
std::string Install(const fs::path& root, const InstalledFile& file, const std::string& where) {
    auto target = HostPathOnC(root, file.windowsPath);
    if (!target) return where + ":" + std::to_string(file.line) + ": install path must be C:\\...";
    fs::path built = BuiltFilesDir() / file.builtFile;
    std::error_code ec;
    if (!fs::exists(built, ec))
        return where + ":" + std::to_string(file.line) + ": " + built.string() + " is not built";
    fs::create_directories(target->parent_path(), ec);
    // Removing first lets the link replace whatever already has that name, since create_symlink
    // fails on an existing name.
    fs::remove(*target, ec);
    fs::create_symlink(built, *target, ec);
    if (ec) return "cannot install " + target->string() + ": " + ec.message();
    return {};
}

// The caller holds the creation lock. An empty description selects the default description and,
// when no seed is given either, the default seed. A description that is given with an empty seed
// produces no seed.reg at all.
std::string Create(const fs::path& root, const MachineSetup& setup) {
    bool isDefault = setup.description.empty();
    std::string_view descriptionText = isDefault ? DefaultDescriptionText() : setup.description;
    std::string_view seed = isDefault && setup.seedRegistry.empty() ? DefaultSeedRegistryText()
                                                                    : setup.seedRegistry;
    std::string where = (root / kDescriptionFile).string();
    DescriptionError error;
    // The text is parsed before anything is written, so a bad description makes this call write
    // nothing.
    auto description = ParseDescription(descriptionText, where, error);
    if (!description) return error.message;
    std::error_code ec;
    // The 9x shell keeps the desktop's files in the Windows folder.
    for (const char* dir : {"drive_c/WINDOWS/SYSTEM", "drive_c/WINDOWS/TEMP",
                            "drive_c/WINDOWS/Desktop", "drive_c/Program Files", "session"}) {
        fs::create_directories(root / dir, ec);
        if (ec) return "cannot create " + (root / dir).string() + ": " + ec.message();
    }
    // Stops at the first install that fails. machine.txt is then not written, so the next open
    // runs the whole creation again.
    for (const InstalledFile& file : description->installs)
        if (std::string why = Install(root, file, where); !why.empty()) return why;
    if (!seed.empty() && !WriteFileAtomically(root / "seed.reg", seed))
        return "cannot write " + (root / "seed.reg").string();
    // The description comes last: its presence marks a finished machine.
    if (!WriteFileAtomically(root / kDescriptionFile, descriptionText))
        return "cannot write " + where;
    return {};
}

}  // namespace

// Only a stream left bad counts as failure, so an empty file reads as success with empty text.
bool ReadWholeFile(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    return !in.bad();
}

Machine::Machine(fs::path root, Description description)
    : root_(std::move(root)), description_(std::move(description)) {}

// XDG_DATA_HOME is used when set and non-empty, else HOME, else /tmp, each followed by the fixed
// tail. With HOME=/home/a and no XDG_DATA_HOME, the result is /home/a/.local/share/vyx/machine.
fs::path DefaultRoot() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return fs::path(data) / "vyx" / "machine";
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : "/tmp") / ".local" / "share" / "vyx" / "machine";
}

// Absolute, so that a machine's links to built files hold wherever the tool
// that made them was started from (a relative link resolves from the link).
fs::path BuiltFilesDir() {
    std::error_code ec;
    // VYX_BIN_DIR, when set and non-empty, is made absolute against the working directory.
    if (const char* dir = std::getenv("VYX_BIN_DIR"); dir && *dir) return fs::absolute(dir, ec);
    Dl_info info{};
    // Otherwise dladdr on this function's own address names the library or program holding it, and
    // that file's folder is the answer. The result is empty when both fail.
    if (dladdr(reinterpret_cast<void*>(&BuiltFilesDir), &info) && info.dli_fname)
        return fs::absolute(fs::path(info.dli_fname), ec).parent_path();
    return {};
}

// Checks for machine.txt twice: first without the lock, for the common case of an existing
// machine, then again under the creation lock. Another process may have finished creating the
// machine while this one waited, so only the process that still finds no description runs Create.
OpenResult OpenOrCreate(const fs::path& rootIn, const MachineSetup& setup) {
    std::error_code ec;
    // An absolute root keeps Root, and the VYX_MACHINE that Attach sets from it, valid after the
    // working directory changes.
    fs::path root = fs::absolute(rootIn, ec);
    if (ec) return {nullptr, "bad machine path " + rootIn.string()};
    bool made = fs::exists(root / kDescriptionFile, ec);
    if (ec) return {nullptr, "cannot check " + root.string() + ": " + ec.message()};
    if (made) return Load(root);
    // The root must exist before the lock file inside it can be opened.
    fs::create_directories(root, ec);
    if (ec) return {nullptr, "cannot create " + root.string() + ": " + ec.message()};
    CreationLock lock(root);
    if (!lock.Held()) return {nullptr, "cannot lock " + root.string()};
    made = fs::exists(root / kDescriptionFile, ec);
    if (ec) return {nullptr, "cannot check " + root.string() + ": " + ec.message()};
    if (!made) {
        if (std::string why = Create(root, setup); !why.empty()) return {nullptr, why};
    }
    return Load(root);
}

// Opens the machine under the state mutex, so concurrent first calls open it only once. The
// returned reference survives Attach because the replaced machine is kept in retired. On failure,
// _Exit ends the process with status 70 and skips atexit handlers and static destructors.
const Machine& Current() {
    State& state = GlobalState();
    std::lock_guard<std::mutex> guard(state.mutex);
    if (!state.current) {
        const char* env = std::getenv("VYX_MACHINE");
        fs::path root = env && *env ? fs::path(env) : DefaultRoot();
        // Uses the default setup, so a missing machine is created from the default description.
        OpenResult result = OpenOrCreate(root);
        if (!result.machine) {
            std::fprintf(stderr, "vyx: cannot open the machine at %s: %s\n", root.c_str(),
                         result.error.c_str());
            std::_Exit(70);
        }
        state.current = result.machine;
    }
    return *state.current;
}

// Opens or creates the machine first, so a failure leaves the current machine in place. The
// callbacks are copied under the lock and run after it is released, so a callback may call Current
// or OnMachineChange without locking the same mutex twice.
OpenResult Attach(const fs::path& root, const MachineSetup& setup) {
    OpenResult result = OpenOrCreate(root, setup);
    if (!result.machine) return result;
    State& state = GlobalState();
    std::vector<std::function<void()>> callbacks;
    {
        std::lock_guard<std::mutex> guard(state.mutex);
        if (state.current) state.retired.push_back(state.current);
        state.current = result.machine;
        callbacks = state.callbacks;
    }
    setenv("VYX_MACHINE", result.machine->Root().c_str(), 1);  // programs it starts follow
    for (auto& callback : callbacks) callback();
    return result;
}

// Callbacks run only from Attach: never at registration and never for the machine that Current
// opens.
void OnMachineChange(std::function<void()> callback) {
    State& state = GlobalState();
    std::lock_guard<std::mutex> guard(state.mutex);
    state.callbacks.push_back(std::move(callback));
}

}  // namespace vyx::machine
