// vyxrc: compiles a module's resource text into C++ source that the module
// links. Usage: vyxrc <input.vrc> <output.cpp> [<depfile>]
// Exit codes: 0 compiled, 1 error in the resource text (reported as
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
std::string DepFile(const std::string& output, const std::string& input,
                    const std::vector<std::string>& files) {
    auto escape = [](std::string s) {
        std::string out;
        for (char c : s) out += c == ' ' ? std::string("\\ ") : std::string(1, c);
        return out;
    };
    std::string text = escape(output) + ": " + escape(input);
    for (const std::string& f : files) text += " \\\n  " + escape(f);
    return text + "\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::cerr << "usage: vyxrc <input.vrc> <output.cpp> [<depfile>]\n";
        return 2;
    }
    std::string input = argv[1], output = argv[2];
    std::ifstream in(input, std::ios::binary);
    if (!in) {
        std::cerr << input << ": cannot read\n";
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();

    using namespace vyx::vyxrc;
    ResourceSource source;
    std::vector<Blob> blobs;
    std::vector<std::string> inputs;
    std::vector<uint8_t> image;
    std::string error;
    if (!ParseResourceSource(text.str(), input, source, error) ||
        !EncodeResources(source, input, blobs, inputs, error) ||
        !BuildImage(std::move(blobs), image, error)) {
        if (error.rfind(input, 0) != 0) error = input + ": " + error;
        std::cerr << error << "\n";
        return 1;
    }
    if (!WriteText(output, EmitSource(image, input))) {
        std::cerr << output << ": cannot write\n";
        return 2;
    }
    if (argc == 4 && !WriteText(argv[3], DepFile(output, input, inputs))) {
        std::cerr << argv[3] << ": cannot write\n";
        return 2;
    }
    return 0;
}
