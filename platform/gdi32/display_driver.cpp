/*
 * Loads the display driver module with dlopen, first from the platform's built-files folder and
 * then from the machine's system folder mapped to a host path, and looks up its escape entry with
 * dlsym. DisplayDriverEntry does this once per process under std::call_once, and every later call
 * returns the same result, null included, so a failure is reported on stderr only once.
 */
#include "display_driver.h"

#include <dlfcn.h>

#include <cstdio>
#include <mutex>
#include <string>

#include "machine/machine.h"
#include "machine/paths.h"

namespace vyx::gdi32 {
namespace {

void* OpenModule(std::string& tried) {
    std::string beside = (machine::BuiltFilesDir() / kDisplayDriverFile).string();
    // `tried` gathers each path attempted and finally dlerror's text, for the message on failure.
    tried = beside;
    if (void* module = dlopen(beside.c_str(), RTLD_NOW | RTLD_LOCAL)) return module;
    machine::ResolvedPath installed;
    std::string windowsPath = std::string(machine::Machine::kSystemDirectory) + "\\" +
                              kDisplayDriverFile;
    // The system-folder copy is tried only when its path resolves and the host file exists.
    if (machine::ResolvePath(windowsPath, installed) == machine::PathStatus::Ok &&
        installed.exists) {
        tried += ", " + installed.host.string();
        if (void* module = dlopen(installed.host.c_str(), RTLD_NOW | RTLD_LOCAL)) return module;
    }
    const char* why = dlerror();
    tried += " (" + std::string(why ? why : "not found") + ")";
    return nullptr;
}

}  // namespace

DrvEscapeProc* DisplayDriverEntry() {
    static std::once_flag once;
    static DrvEscapeProc* entry = nullptr;
    std::call_once(once, [] {
        std::string tried;
        void* module = OpenModule(tried);
        // The module is kept open, so the entry stays callable for the rest of the process; a
        // missing symbol also leaves it null.
        if (module) entry = reinterpret_cast<DrvEscapeProc*>(dlsym(module, kDisplayDriverEntry));
        if (!entry)
            std::fprintf(stderr, "vyx: the display driver %s cannot be used (tried %s)\n",
                         kDisplayDriverFile, tried.c_str());
    });
    return entry;
}

}  // namespace vyx::gdi32
