/*
 * Implements the machine tool's commands for machines and their registry on one shared path: each
 * resolves the root, attaches through AttachTo, then works on the current machine. AttachTo checks
 * machine.txt before opening, so a broken description is reported as bad input and not as a
 * machine failure. It then opens the registry and uses the message's prefix to tell a damaged seed
 * file apart from other registry errors. Every error goes through Fail, which prints to standard
 * error and hands back the exit code.
 */
#include "commands.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "advapi32/registry_text.h"
#include "machine/machine.h"
#include "user32/session/session.h"

namespace vyx::tools {
namespace {

namespace fs = std::filesystem;

int Fail(int code, const std::string& message) {
    std::fprintf(stderr, "vyxmachine: %s\n", message.c_str());
    return code;
}

fs::path RootOrDefault(const std::string& root) {
    // An explicit root wins; an empty or unset VYX_MACHINE falls back to machine::DefaultRoot().
    if (!root.empty()) return root;
    const char* env = std::getenv("VYX_MACHINE");
    return env && *env ? fs::path(env) : machine::DefaultRoot();
}

// A damaged description is the user's file to mend (exit 2); anything else
// that keeps the machine from opening is a machine problem (exit 3).
int CheckDescription(const fs::path& file, const std::string& text) {
    machine::DescriptionError error;
    // Parses only to validate; the parsed description is thrown away.
    if (!machine::ParseDescription(text, file.string(), error))
        return Fail(kBadInput, error.message);
    return kOk;
}

// Whether `file` exists; a path that cannot be checked (a name too long, no
// permission) is a machine problem, reported here.
int Exists(const fs::path& file, bool& exists) {
    std::error_code ec;
    // exists is written even when ec is set, so callers must look at the returned code first.
    exists = fs::exists(file, ec);
    if (ec) return Fail(kMachineError, "cannot check " + file.string() + ": " + ec.message());
    return kOk;
}

int AttachTo(const fs::path& root, const machine::MachineSetup& setup = {}) {
    fs::path description = root / "machine.txt";
    std::string text;
    bool described = false;
    if (int code = Exists(description, described)) return code;
    // A missing or unreadable machine.txt skips the check and leaves it to Attach to succeed or
    // fail.
    if (described && machine::ReadWholeFile(description, text))
        if (int code = CheckDescription(description, text)) return code;
    machine::OpenResult result = machine::Attach(root, setup);
    if (!result.machine)
        return Fail(kMachineError,
                    "cannot open the machine at " + root.string() + ": " + result.error);
    std::string message;
    // The registry is opened only after Attach has made the machine current.
    if (advapi32::OpenRegistry(message) == ERROR_SUCCESS) return kOk;
    // A damaged seed is the user's file to mend, as a damaged description is.
    std::string seed = result.machine->SeedRegistryFile().string() + ":";
    // rfind(seed, 0) == 0 tests whether the message begins with the seed file's path and a colon.
    // If SeedRegistryFile() is /m/seed.reg, a message starting "/m/seed.reg:" gives kBadInput and
    // any other gives kMachineError.
    return Fail(message.rfind(seed, 0) == 0 ? kBadInput : kMachineError, message);
}

int FlushStandardOutput() {
    // Both checks are needed: fflush can succeed while an earlier write has already set the
    // stream's error flag.
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return kOk;
    return Fail(kMachineError, "cannot write to the standard output");
}

}  // namespace

int CreateMachine(const std::optional<std::string>& descriptionFile, const std::string& rootArg) {
    fs::path root = RootOrDefault(rootArg);
    std::string text, seed;
    if (descriptionFile) {
        // A file given with --from is read and validated before the root is looked at.
        if (!machine::ReadWholeFile(*descriptionFile, text))
            return Fail(kBadInput, "cannot read " + *descriptionFile);
        if (int code = CheckDescription(*descriptionFile, text)) return code;
        machine::DescriptionError error;
        // The result is dereferenced without a check because CheckDescription has just accepted
        // the same text.
        seed = machine::SeedRegistryFor(*machine::ParseDescription(text, *descriptionFile, error));
    }
    bool exists = false;
    if (int code = Exists(root / "machine.txt", exists)) return code;
    // A root that already holds machine.txt is refused, so create never replaces a machine.
    // Without --from, text and seed stay empty.
    if (exists) return Fail(kMachineError, "a machine already exists at " + root.string());
    // Passing text and seed as the setup lets Attach build the new machine from the description.
    if (int code = AttachTo(root, {text, seed})) return code;
    std::printf("created the machine at %s\n", machine::Current().Root().c_str());
    return kOk;
}

int ShowMachine(const std::string& rootArg) {
    fs::path root = RootOrDefault(rootArg);
    if (int code = AttachTo(root)) return code;
    const machine::Machine& m = machine::Current();
    std::string description, registry, message;
    // A failed read leaves description empty; only a failed registry export is treated as an
    // error.
    machine::ReadWholeFile(m.Root() / "machine.txt", description);
    if (advapi32::ExportRegText(registry, message) != ERROR_SUCCESS)
        return Fail(kMachineError, message);
    std::printf("root: %s\n\n# %s\n%s\n# %s\n%s", m.Root().c_str(),
                (m.Root() / "machine.txt").c_str(), description.c_str(), m.RegistryFile().c_str(),
                registry.c_str());
    // What the session went through: starts, restarts, programs ended.
    std::vector<std::string> log = user32::session::ReadLog();
    if (!log.empty()) std::printf("\n# session\n");
    for (const std::string& line : log) std::printf("%s\n", line.c_str());
    return FlushStandardOutput();
}

int ImportReg(const std::string& file) {
    if (int code = AttachTo(RootOrDefault({}))) return code;
    std::string message;
    LONG result = advapi32::ImportRegFile(file, message);
    if (result == ERROR_SUCCESS) return kOk;
    // Only invalid data or a missing file count as the user's .reg problem; any other failure is a
    // machine error.
    bool badFile = result == ERROR_INVALID_DATA || result == ERROR_FILE_NOT_FOUND;
    return Fail(badFile ? kBadInput : kMachineError, message);
}

int ExportReg(const std::string& file, bool unicode) {
    if (int code = AttachTo(RootOrDefault({}))) return code;
    std::string text, message;
    if (advapi32::ExportRegText(text, message, unicode) != ERROR_SUCCESS)
        return Fail(kMachineError, message);
    // With "-" the bytes go to standard output unchanged, so the UTF-16 form passes through as
    // exported.
    if (file == "-") {
        std::fwrite(text.data(), 1, text.size(), stdout);
        return FlushStandardOutput();
    }
    // Binary mode with trunc keeps the bytes as exported and replaces an older file. A file that
    // failed to open also shows up as a failed flush.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), std::streamsize(text.size()));
    if (!out.flush()) return Fail(kMachineError, "cannot write " + file);
    return kOk;
}

}  // namespace vyx::tools
