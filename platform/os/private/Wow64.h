#pragma once
#if !defined(QUENMAR_INSIDE_PLATFORM_OS)
#error "platform/os/private belongs to the os layer: include the public headers of platform/os"
#endif
// Whether the program runs under WOW64: it is a 32-bit Windows program, so it does in a
// 64-bit installation, which is what the prefix's system.reg says it is (#arch=win64).

bool IsWow64Installation();
