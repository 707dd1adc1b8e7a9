// The machine description parser: any text is parsed or refused with its
// file and line named.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_machine.h"
#include "machine/description.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    vyx::machine::DescriptionError error;
    if (!vyx::machine::ParseDescription(text, "fuzz.txt", error) &&
        error.message.rfind("fuzz.txt:", 0) != 0)
        vyx::fuzz::Crash("a refusal that names no line: " + error.message);
    return 0;
}
