/*
 * Tells whether the current prefix's registry names a 64-bit Windows installation.
 */
#include "platform/os/private/Wow64.h"

#include "platform/os/private/MachineRegistry.h"

bool IsWow64Installation()
{
    return MachineRegistry()->Architecture() == "win64";
}
