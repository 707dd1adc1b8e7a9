// libFuzzer target for the shortcut reader: any bytes are read or refused
// whole, and what was read writes back to a file that reads the same. The
// first byte picks the code page that UTF-16 texts are decoded into.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_machine.h"
#include "shell32/link_file.h"

namespace {

bool Same(const vyx::shell32::LinkData& a, const vyx::shell32::LinkData& b) {
    return a.path == b.path && a.description == b.description &&
           a.relativePath == b.relativePath && a.workingDirectory == b.workingDirectory &&
           a.arguments == b.arguments && a.iconLocation == b.iconLocation &&
           a.iconIndex == b.iconIndex && a.showCommand == b.showCommand &&
           a.hotkey == b.hotkey && a.fileAttributes == b.fileAttributes &&
           a.fileSize == b.fileSize;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    vyx::fuzz::FuzzMachine("932");
    const UINT codePage = data[0] % 2 ? 932 : 1252;
    std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    vyx::shell32::LinkData read;
    if (!vyx::shell32::DecodeLinkFile(bytes, codePage, read)) return 0;
    vyx::shell32::LinkData again;
    if (!vyx::shell32::DecodeLinkFile(vyx::shell32::EncodeLinkFile(read), codePage, again))
        vyx::fuzz::Crash("a shortcut that was read does not read back once written");
    if (!Same(read, again)) vyx::fuzz::Crash("a shortcut written again reads differently");
    return 0;
}
