#pragma once
#if !defined(QUENMAR_INSIDE_PLATFORM_OS)
#error "platform/os/private belongs to the os layer: include the public headers of platform/os"
#endif
// The making of a missing installation with limits of the caller's own.

#include "platform/os/private/WinebootPrefix.h"

void MakeMissingInstallation(const WinebootLimits& limits);
