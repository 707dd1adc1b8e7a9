// The emulated machine a process runs on: a directory (its root) holding the
// description, drive C:, the registry and the state of the running session.
//
//   <root>/machine.txt   description (see description.h)
//   <root>/drive_c/      drive C:
//   <root>/registry.db   the registry, shared by every process of the machine
//   <root>/seed.reg      registry text imported when the registry is first made
//   <root>/session/      state of the running session (windows, hooks, processes)
//
// A process finds its machine through VYX_MACHINE; without it, the default
// machine in the user's data directory. Either is created on first use.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "description.h"

namespace vyx::machine {

namespace fs = std::filesystem;

class Machine {
public:
    Machine(fs::path root, Description description);

    const fs::path& Root() const { return root_; }
    const Description& Desc() const { return description_; }
    fs::path DriveC() const { return root_ / "drive_c"; }
    fs::path SessionDir() const { return root_ / "session"; }
    fs::path RegistryFile() const { return root_ / "registry.db"; }
    fs::path SeedRegistryFile() const { return root_ / "seed.reg"; }

    static constexpr const char* kWindowsDirectory = "C:\\WINDOWS";
    static constexpr const char* kSystemDirectory = "C:\\WINDOWS\\SYSTEM";

private:
    fs::path root_;
    Description description_;
};

// Result of opening or creating a machine; on failure `error` says why.
struct OpenResult {
    std::shared_ptr<const Machine> machine;
    std::string error;
};

// The machine of this process. Opened on first use; a machine that cannot be
// opened is fatal for a program, so the message names the root and the cause.
const Machine& Current();

// What a new machine is made of. Empty texts stand for the default machine's.
struct MachineSetup {
    std::string_view description;
    std::string_view seedRegistry;  // REGEDIT4 text, imported when the registry is made
};

// Opens the machine at `root`, creating it from `setup` if the root holds no
// machine yet: the description, drive C: with its folders, the seed registry
// text and the built files the description installs.
OpenResult OpenOrCreate(const fs::path& root, const MachineSetup& setup = {});

// Makes `root` the machine of this process (tools and tests); every layer drops
// what it cached about the previous machine.
OpenResult Attach(const fs::path& root, const MachineSetup& setup = {});

// Layers that cache per-machine state register here to be told of Attach.
void OnMachineChange(std::function<void()> callback);

// The root used when VYX_MACHINE is unset.
fs::path DefaultRoot();

// Reads a whole file as bytes; false when it cannot be read.
bool ReadWholeFile(const fs::path& path, std::string& out);

// The folder that holds the build's programs and modules (the platform
// libraries' own folder, or VYX_BIN_DIR when set).
fs::path BuiltFilesDir();

}  // namespace vyx::machine
