#pragma once
#if !defined(QUENMAR_INSIDE_PLATFORM_OS)
#error "platform/os/private belongs to the os layer: include the public headers of platform/os"
#endif
// The keys that the version query reads.

#include "platform/os/private/RegistryFile.h"

// Looks up the keys the version query reads in `file`, as far as it would, so that a later
// query finds them known: the first lookup goes through every key line of the hive.
void FindVersionKeys(const RegistryFile& file);
