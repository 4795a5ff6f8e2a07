#pragma once
#if !defined(QUENMAR_INSIDE_PLATFORM_OS)
#error "platform/os/private belongs to the os layer: include the public headers of platform/os"
#endif
// The installation that our own prefix starts with: 64-bit Windows 7 SP1 with Internet
// Explorer 8.

#include <filesystem>

// Makes the prefix at `prefix` unless something is there already. The prefix appears
// whole or not at all, so that two programs starting at once never see half of one.
void CreateDefaultPrefix(const std::filesystem::path& prefix);
