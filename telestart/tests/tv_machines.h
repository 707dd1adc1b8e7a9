// Machines with TV output for Telestart's tests: the shipped descriptions,
// with the TV page module where the installation puts it, and runs of
// telestart.exe on them.
#pragma once

#include <string>
#include <vector>

#include "testing/test_machine.h"
#include "user32/harness/ui_record.h"

namespace telestart_test {

using vyx::testing::DescriptionBuilder;
using vyx::testing::TestMachine;
using vyx::user32::ui::Shown;

constexpr const char* kUtilityDir = "C:\\Program Files\\Vyx\\utility";

// The shipped description "tv-<name>.txt" (95, 98, me, 2000).
DescriptionBuilder TvMachine(const std::string& name);
// The same with the TV page module's file where the installation puts it
// (on 9x; 2000 has it already), for tests that do not run the installation.
DescriptionBuilder TvMachineWithModule(const std::string& name);

// Runs a built program (telestart.exe, vyxsetup.exe) in the current
// machine and waits for it; its exit code.
int RunBuiltProgram(const char* name);
inline int RunTelestart() { return RunBuiltProgram("telestart.exe"); }

// The processes of a program running on the current machine.
std::vector<DWORD> ProcessesOf(const char* exeName);
// Ends every process of the program (the control panel a test opened).
void EndProcessesOf(const char* exeName);

// The open property sheet whose title holds `title`, or null.
HWND SheetTitled(const std::string& title);
// Whether the page a sheet shows now is the TV page.
bool ShowsTvPage(HWND sheet);

// The message boxes and dialogs recorded on the current machine.
std::vector<Shown> MessageBoxes();
std::vector<Shown> Dialogs();

}  // namespace telestart_test
