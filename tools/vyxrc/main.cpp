// vyxrc: compiles a module's resource texts into C++ source that the module
// links. Usage: vyxrc [--builtin NAME] <output.cpp> <depfile> <input.vrc>...
// (a module may keep each language in a resource text of its own). A platform
// library gives --builtin: its image function is then NAME, hidden, and the
// library hands it out as its resource export itself.
// Exit codes: 0 compiled, 1 error in a resource text (reported as
// file:line: message), 2 bad usage or output not writable.
#include <fstream>
#include <iostream>
#include <sstream>

#include "image.h"

namespace {

bool WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out.flush());
}

// Make-style dependency list so that the build recompiles when a bitmap changes.
std::string DepFile(const std::string& output, const std::vector<std::string>& files) {
    auto escape = [](std::string s) {
        std::string out;
        for (char c : s) out += c == ' ' ? std::string("\\ ") : std::string(1, c);
        return out;
    };
    std::string text = escape(output) + ":";
    for (const std::string& f : files) text += " \\\n  " + escape(f);
    return text + "\n";
}

// Parses and encodes one resource text; false with the error reported.
bool CompileInput(const std::string& input, std::vector<vyx::vyxrc::Blob>& blobs,
                  std::vector<std::string>& inputs) {
    using namespace vyx::vyxrc;
    std::ifstream in(input, std::ios::binary);
    if (!in) {
        std::cerr << input << ": cannot read\n";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    inputs.push_back(input);
    ResourceSource source;
    std::string error;
    if (ParseResourceSource(text.str(), input, source, error) &&
        EncodeResources(source, input, blobs, inputs, error))
        return true;
    if (error.rfind(input, 0) != 0) error = input + ": " + error;
    std::cerr << error << "\n";
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    std::string builtinName;
    if (argc > 2 && std::string(argv[1]) == "--builtin") {
        builtinName = argv[2];
        argv += 2;
        argc -= 2;
    }
    if (argc < 4) {
        std::cerr << "usage: vyxrc [--builtin NAME] <output.cpp> <depfile> <input.vrc>...\n";
        return 2;
    }
    std::string output = argv[1], depFile = argv[2];
    std::vector<std::string> names(argv + 3, argv + argc);

    using namespace vyx::vyxrc;
    std::vector<Blob> blobs;
    std::vector<std::string> inputs;
    for (const std::string& input : names)
        if (!CompileInput(input, blobs, inputs)) return 1;
    std::vector<uint8_t> image;
    std::string error;
    if (!BuildImage(std::move(blobs), image, error)) {
        std::cerr << names.front() << ": " << error << "\n";
        return 1;
    }
    if (!WriteText(output, EmitSource(image, names.front(), builtinName))) {
        std::cerr << output << ": cannot write\n";
        return 2;
    }
    if (!WriteText(depFile, DepFile(output, inputs))) {
        std::cerr << depFile << ": cannot write\n";
        return 2;
    }
    return 0;
}
