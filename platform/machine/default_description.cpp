/*
 * Gives the built-in machine description as text. DefaultSeedRegistryText parses it with
 * ParseDescription, like any description file. A '#' comment after a value needs a blank before
 * it. Lines in [fonts] and [install] are taken whole, so they carry no comments. Adapter sections
 * accept fields the parser does not check, such as pci_id, and keep them for later lookups.
 */
#include "description.h"

namespace vyx::machine {

std::string_view DefaultDescriptionText() {
    return R"(# An emulated Windows machine. Fields not given take the values shown here.
[machine]
os = 98                 # 95, 98, Me, NT4 or 2000
language = 0x409        # user-interface language
codepage = 1252         # ANSI code page
safe_mode = no
clock_scale = 1         # Sleep and tick counts run this many times faster

[screen]
width = 1024
height = 768
bits_per_pixel = 32
dpi = 96

[adapter 1]
device = \\.\DISPLAY1
description = Vyx Graphics Adapter
maker_driver = yes
pci_id = 0x01005659     # (PCI device << 16) | PCI vendor, as the driver reports it
driver_version = 0x03000001
accel_3d = yes          # DirectDraw reports hardware acceleration

[monitor 1]
adapter = 1
primary = yes
rect = 0 0 1024 768
work = 0 0 1024 740

[fonts]
MS Sans Serif
Tahoma
Verdana
Arial
Courier New

# Built files linked into drive C: "<Windows path> = <built file>". The
# utility directory is UtilityDir of the seed registry + "\utility".
[install]
C:\Program Files\Vyx\utility\vyxudisp.dll = vyxudisp.dll
C:\Program Files\Vyx\utility\vyxut3d.dll = vyxut3d.dll
C:\Program Files\Vyx\utility\vyxupage.dll = vyxupage.dll
C:\WINDOWS\rundll32.exe = rundll32.exe
C:\WINDOWS\SYSTEM\desk.cpl = desk.cpl
)";
}

}  // namespace vyx::machine
