// rundll32.exe: runs an exported function of a module from the command line,
// "rundll32.exe MODULE,ENTRY ARGUMENTS", as Windows does: the entry is called
// with a hidden window of its own, the module's instance, the rest of the
// command line and the show state. A module or entry that cannot be found is
// reported in a box; the program then ends with 1.
#include <string>

#include "win32.h"

namespace {

using EntryPoint = void(WINAPI*)(HWND, HINSTANCE, LPSTR, int);

int Refuse(const std::string& text) {
    MessageBoxA(nullptr, text.c_str(), "RUNDLL", MB_OK | MB_ICONSTOP);
    return 1;
}

std::string Trimmed(const std::string& text) {
    size_t first = text.find_first_not_of(" \t");
    size_t last = text.find_last_not_of(" \t");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// The arguments after the program's own name, one blank between them.
std::string Arguments(int argc, char** argv) {
    std::string line;
    for (int i = 1; i < argc; ++i) line += (i > 1 ? " " : "") + std::string(argv[i]);
    return Trimmed(line);
}

}  // namespace

int main(int argc, char** argv) {
    std::string arguments = Arguments(argc, argv);
    size_t comma = arguments.find(',');
    size_t blank = arguments.find(' ', comma == std::string::npos ? 0 : comma);
    if (comma == std::string::npos) return Refuse("Missing entry: " + arguments);
    std::string module = Trimmed(arguments.substr(0, comma));
    std::string entry = Trimmed(arguments.substr(comma + 1, blank - comma - 1));
    std::string rest = blank == std::string::npos ? std::string() : Trimmed(arguments.substr(blank));

    HMODULE library = LoadLibraryA(module.c_str());
    if (!library) return Refuse("Error loading " + module);
    auto call = reinterpret_cast<EntryPoint>(
        reinterpret_cast<void*>(GetProcAddress(library, entry.c_str())));
    if (!call) {
        FreeLibrary(library);
        return Refuse("Error in " + module + "\nMissing entry: " + entry);
    }
    HWND window = CreateWindowExA(0, "Static", "RunDLL", WS_OVERLAPPED, 0, 0, 0, 0, nullptr,
                                  nullptr, nullptr, nullptr);
    call(window, library, rest.data(), SW_SHOWNORMAL);
    if (window) DestroyWindow(window);
    FreeLibrary(library);
    return 0;
}
