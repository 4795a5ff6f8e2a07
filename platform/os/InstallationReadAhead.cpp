#include "platform/os/InstallationReadAhead.h"

#include <system_error>

#include "platform/os/private/MachineRegistry.h"
#include "platform/os/private/Prefix.h"
#include "platform/os/private/VersionKeys.h"

InstallationReadAhead::InstallationReadAhead()
{
    // The prefix is found here: the windowing system may set variables as it starts.
    auto prefix = CurrentPrefix();
    try {
        m_reading = std::thread(
            [prefix = std::move(prefix)] { FindVersionKeys(*MachineRegistryIn(prefix)); });
    } catch (const std::system_error&) {
        // No thread to spare: the first query reads it.
    }
}

InstallationReadAhead::~InstallationReadAhead()
{
    if (m_reading.joinable()) {
        m_reading.join();
    }
}
