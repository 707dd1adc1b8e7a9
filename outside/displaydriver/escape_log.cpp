/*
 * Keeps a per-adapter text log of escapes under the current machine's session folder.
 * AppendEscapeRecord formats one line with the input as hex and adds it with a single append-mode
 * write. ReadEscapeLog parses those lines back and skips any that do not match the format.
 * ClearEscapeLog deletes the file, so later reads return an empty list.
 */
#include "escape_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "machine/machine.h"

namespace vyx::displaydriver {

// A line: "escape=0x6307 out=3362 result=1 in=00000000".
std::filesystem::path EscapeLogFile(int adapter) {
    return machine::Current().SessionDir() / "driver" /
           ("adapter" + std::to_string(adapter) + ".log");
}

void AppendEscapeRecord(int adapter, const EscapeRecord& record) {
    std::filesystem::path file = EscapeLogFile(adapter);
    char head[96];
    std::snprintf(head, sizeof head, "escape=0x%x out=%d result=%d in=", unsigned(record.escape),
                  record.outSize, record.result);
    std::string line = head;
    static const char kHex[] = "0123456789abcdef";
    // Two lowercase hex digits per byte: {0x0a, 0xff} becomes "0aff".
    for (uint8_t b : record.in) {
        line += kHex[b >> 4];
        line += kHex[b & 15];
    }
    line += '\n';
    // One write per record on an append-only file: processes never interleave.
    constexpr int kFlags = O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC;
    int fd = open(file.c_str(), kFlags, 0644);
    // Only ENOENT leads to creating the folder and opening again. Any other error, or a second
    // failure, drops the record without a message.
    if (fd < 0 && errno == ENOENT) {  // the session's first escape makes the folder
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        fd = open(file.c_str(), kFlags, 0644);
    }
    if (fd < 0) return;
    if (write(fd, line.data(), line.size()) < 0) std::perror("vyx: escape log");
    close(fd);
}

std::vector<EscapeRecord> ReadEscapeLog(int adapter) {
    std::vector<EscapeRecord> records;
    std::ifstream in(EscapeLogFile(adapter));
    std::string line;
    while (std::getline(in, line)) {
        EscapeRecord r;
        unsigned escape = 0;
        int used = 0;
        // %n gives the offset where the hex starts; it stays 0 if the format did not match up to
        // "in=".
        if (std::sscanf(line.c_str(), "escape=0x%x out=%d result=%d in=%n", &escape, &r.outSize,
                        &r.result, &used) != 3 || used == 0)
            continue;
        r.escape = int(escape);
        // Reads two digits at a time, so "in=0a1b" gives {0x0a, 0x1b}, and a lone trailing digit
        // is ignored.
        for (size_t i = size_t(used); i + 1 < line.size(); i += 2)
            r.in.push_back(uint8_t(std::stoi(line.substr(i, 2), nullptr, 16)));
        records.push_back(std::move(r));
    }
    return records;
}

void ClearEscapeLog(int adapter) {
    std::error_code ec;
    // A missing file is not an error; ec absorbs the failure.
    std::filesystem::remove(EscapeLogFile(adapter), ec);
}

}  // namespace vyx::displaydriver
