#pragma once
#if !defined(QUENMAR_INSIDE_PLATFORM_OS)
#error "platform/os/private belongs to the os layer: include the public headers of platform/os"
#endif
// The DllRegisterServer that GetProcAddress hands out for a loaded library. The caller
// calls it as a function without arguments, yet it must register that library: so each
// of a fixed number of compiled functions stands for a slot, and a library holds a slot,
// which says where it lies, while it is loaded. No code is made at run time (no writable
// and executable memory, nothing that depends on the machine's calling convention), and
// each function handed out names exactly one library while that library is loaded.

#include <cstddef>
#include <filesystem>

#include "platform/os/WinTypes.h"

// More libraries than any program holds loaded at once.
constexpr std::size_t kRegistrationSlots = 64;

// The function that registers `library` of the installation `prefix` in Wine
// (RegisterInWine), returning its HRESULT as int32_t; null when every slot is taken.
// Slots are handed out in turn, so that a slot given back is taken again as late as
// possible: a function called after its library was freed finds its slot empty and
// returns registration::kFreed, rather than registering another library.
FARPROC TakeRegistrationSlot(const std::filesystem::path& library,
                             const std::filesystem::path& prefix);
// Gives back the slot of a function that TakeRegistrationSlot returned.
void ReleaseRegistrationSlot(FARPROC registerServer);
