// The contract between gdi32 and a display driver module. gdi32 loads the
// maker's driver module once per process and hands it every escape sent to a
// device context of an adapter whose description says that driver is installed.
#pragma once

namespace vyx::gdi32 {

// The driver module's file name, looked for beside the platform libraries and
// then in the machine's system folder.
inline constexpr const char* kDisplayDriverFile = "vyxdrv.drv";
inline constexpr const char* kDisplayDriverEntry = "DrvEscape";

// The entry the module exports: the adapter ("[adapter N]") the escape goes
// to, then the escape as ExtEscape received it. Answers as ExtEscape does.
extern "C" typedef int DrvEscapeProc(int adapter, int escape, int inSize, const void* in,
                                     int outSize, void* out);

// The loaded module's entry, or null (with one message on stderr) when the
// module cannot be loaded.
DrvEscapeProc* DisplayDriverEntry();

}  // namespace vyx::gdi32
