// The log of the escapes the display driver received: one file per adapter
// in the machine's session folder, one line per escape, appended by every
// process. Tests read it to see byte by byte what a program sent.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace vyx::displaydriver {

struct EscapeRecord {
    int escape = 0;
    int outSize = 0;
    int result = 0;
    std::vector<uint8_t> in;  // the input packet as received
};

// <root>/session/driver/adapterN.log of the current machine.
std::filesystem::path EscapeLogFile(int adapter);

void AppendEscapeRecord(int adapter, const EscapeRecord& record);
std::vector<EscapeRecord> ReadEscapeLog(int adapter);
void ClearEscapeLog(int adapter);

}  // namespace vyx::displaydriver
