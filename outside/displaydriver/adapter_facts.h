// The facts of one display adapter that the driver reports, read from the
// adapter's section of the machine description ("[adapter N]"). The fields
// and their defaults are listed in docs/display-hardware.md; DirectDraw reads
// its own field (accel_3d) in gdi32.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "machine/description.h"

namespace vyx::displaydriver {

// A value the driver's value channel holds before anything is written.
struct ChannelSeed {
    std::string name;  // as written after "channel."; names ignore case
    std::vector<uint8_t> bytes;
};

struct AdapterFacts {
    int index = 0;
    bool makerDriver = true;
    bool escapeRemap = false;  // driver expects the remapped codes (0x10000 + code)

    // The adapter information block.
    DWORD driverVersion = 0x03000001;
    DWORD pciId = 0;
    std::string driverDeviceName;
    std::string driverKey;
    std::string hardwareKey;
    std::string infoText;
    DWORD outputCode = 1;
    DWORD secondOutputCode = 0;
    DWORD deviceType = 1;
    WORD infoFlagA = 1;
    BYTE infoSubtype = 0;
    WORD infoFlagB = 1;

    // Answers to the driver queries; none leaves the query unanswered.
    std::optional<std::pair<WORD, WORD>> outputPair;
    std::optional<DWORD> pathState;     // subfunction 9
    std::optional<DWORD> pathStateAlt;  // subfunction 12
    std::optional<DWORD> pathFlags;     // subfunction 14
    std::optional<DWORD> zoomSupport;   // subfunction 19

    std::vector<ChannelSeed> channelSeeds;
};

// Reads and checks the fields of one adapter; on failure `error` names the
// description file and line.
std::optional<AdapterFacts> ReadAdapterFacts(const machine::Adapter& adapter,
                                             const std::string& file,
                                             machine::DescriptionError& error);

// Checks every adapter of a description.
bool CheckAdapterFacts(const machine::Description& description, machine::DescriptionError& error);

// The facts of an adapter of the current machine, or null when the machine
// has no such adapter. A description with bad fields is fatal for the program
// that loaded the driver, as a bad machine is: the message names the file and line.
const AdapterFacts* FactsForAdapter(int index);

}  // namespace vyx::displaydriver
