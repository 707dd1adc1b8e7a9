// The driver module's one export, which gdi32 looks up by name: the adapter
// ("[adapter N]") the escape goes to, then the escape as ExtEscape received
// it. Answers as ExtEscape does.
#pragma once

extern "C" __attribute__((visibility("default"))) int DrvEscape(int adapter, int escape,
                                                                int inSize, const void* in,
                                                                int outSize, void* out);
