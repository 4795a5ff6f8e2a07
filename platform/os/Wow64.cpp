#include "platform/os/Wow64.h"

#include "platform/os/MachineRegistry.h"

bool IsWow64Installation()
{
    return MachineRegistry()->Architecture() == "win64";
}
