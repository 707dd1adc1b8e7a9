/*
 * Attaches one temporary machine to the process on the first call to FuzzMachine and hands every
 * later caller the same root, while Crash is the single way the targets report a broken property:
 * it prints the reason and aborts.
 */
#include "fuzz_machine.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "machine/description.h"
#include "machine/machine.h"

namespace vyx::fuzz {

const std::filesystem::path& FuzzMachine(const std::string& codePage) {
    // The static is initialized once per process, so only the first caller's code page takes
    // effect; later calls with another code page still get the first machine's root.
    static const std::filesystem::path root = [&] {
        char pattern[] = "/tmp/vyx-fuzz-XXXXXX";
        if (!mkdtemp(pattern)) Crash("cannot make a temporary machine folder");
        std::string description(machine::DefaultDescriptionText());
        std::string from = "codepage = 1252", to = "codepage = " + codePage;
        description.replace(description.find(from), from.size(), to);
        // erase with one argument drops everything from the [install] header to the end of the
        // text, not just that one section.
        description.erase(description.find("[install]"));  // the fuzz build makes no modules
        auto result = machine::Attach(pattern, {description, {}});
        // Any attach failure ends the run through Crash rather than fuzzing on a machine that is
        // not there.
        if (!result.machine) Crash("cannot attach the fuzzing machine: " + result.error);
        return std::filesystem::path(pattern);
    }();
    return root;
}

void Crash(const std::string& what) {
    std::fprintf(stderr, "fuzz: %s\n", what.c_str());
    std::abort();
}

}  // namespace vyx::fuzz
