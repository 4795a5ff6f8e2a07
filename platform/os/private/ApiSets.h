#pragma once
#if !defined(QUENMAR_INSIDE_PLATFORM_OS)
#error "platform/os/private belongs to the os layer: include the public headers of platform/os"
#endif
// API sets: names such as api-ms-win-crt-runtime-l1-1-0.dll that no file carries; the
// loader maps each to a library through the schema that apisetschema.dll holds in its
// .apiset section (the namespace of Windows 10, version 6), and so does Wine's.

#include <set>
#include <string>
#include <string_view>

// Whether `name` has the form of an API set's: api-ms-win-... or ext-ms-..., case aside.
bool IsApiSetName(std::string_view name);

// The names that the schema in `section` maps to a library, lowered and cut as the
// loader compares them: no extension, and nothing from the last hyphen on
// ("api-ms-win-core-file-l1-2"). Empty for a section that is no schema of version 6 or
// reaches outside itself; at most kMostApiSets names.
std::set<std::string> ApiSetsWithHost(std::string_view section);

// `name`, an API set's, as ApiSetsWithHost gives the names.
std::string ApiSetKey(std::string_view name);

constexpr std::size_t kMostApiSets = 1u << 14;
