#pragma once
#if !defined(QUENMAR_INSIDE_PLATFORM_OS)
#error "platform/os/private belongs to the os layer: include the public headers of platform/os"
#endif
// Programs of the machine found as a shell finds them, along PATH.

#include <optional>
#include <string>
#include <string_view>

// The executable file that PATH names first for `program`; none when there is none.
// Looked up before a child is made: between fork and exec the child may not search.
std::optional<std::string> FindOnPath(std::string_view program);
