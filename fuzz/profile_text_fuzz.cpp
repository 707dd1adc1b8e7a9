// The profile-file parser: any bytes parse, a key set reads back as written,
// and the rest of the file keeps its bytes.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_machine.h"
#include "kernel32/profile_text.h"

using vyx::kernel32::profile::ProfileText;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (UINT codePage : {1252u, 932u}) {
        ProfileText text(bytes, codePage);
        if (text.Serialize() != bytes) vyx::fuzz::Crash("parsing changed the file");
        text.Find("Section", "key");
        text.Set("Fuzz", "Key", "value");
        ProfileText again(text.Serialize(), codePage);
        auto value = again.Find("fuzz", "KEY");
        if (!value || *value != "value") vyx::fuzz::Crash("a key set does not read back");
    }
    return 0;
}
