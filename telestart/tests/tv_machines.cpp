#include "tv_machines.h"

#include "machine/paths.h"
#include "win32.h"

namespace telestart_test {

DescriptionBuilder TvMachine(const std::string& name) {
    return DescriptionBuilder::FromFile(std::string(VYX_TV_MACHINES) + "/tv-" + name + ".txt");
}

DescriptionBuilder TvMachineWithModule(const std::string& name) {
    DescriptionBuilder d = TvMachine(name);
    if (name != "2000") d.Install(std::string(kUtilityDir) + "\\vyxtv.dll", "vyxtv.dll");
    return d;
}

int RunBuiltProgram(const char* name) {
    std::string program = vyx::machine::WindowsPathForHost(vyx::testing::BuiltBinaryDir() / name);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started = {};
    if (!CreateProcessA(program.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &started))
        return -1;
    WaitForSingleObject(started.hProcess, INFINITE);
    DWORD code = DWORD(-1);
    GetExitCodeProcess(started.hProcess, &code);
    CloseHandle(started.hProcess);
    CloseHandle(started.hThread);
    return int(code);
}

namespace {
std::vector<Shown> OfKind(const char* kind) {
    std::vector<Shown> out;
    for (const Shown& s : vyx::user32::ui::ReadShown())
        if (s.kind == kind) out.push_back(s);
    return out;
}
}  // namespace

std::vector<Shown> MessageBoxes() { return OfKind("messagebox"); }
std::vector<Shown> Dialogs() { return OfKind("dialog"); }

}  // namespace telestart_test
