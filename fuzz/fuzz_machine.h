// A machine of its own for one fuzzing run: a fresh temporary root attached to
// the process once, with the code page the target asks for.
#pragma once

#include <filesystem>
#include <string>

namespace vyx::fuzz {

// Attaches the machine on first use and returns its root.
const std::filesystem::path& FuzzMachine(const std::string& codePage = "1252");

// Stops the run at once with `what` on standard error: libFuzzer keeps the input.
[[noreturn]] void Crash(const std::string& what);

}  // namespace vyx::fuzz
