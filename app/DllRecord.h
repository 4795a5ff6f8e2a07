#pragma once
// One catalogue entry as listed: eight texts, in the result list's column order.

#include <array>
#include <string>

struct DllRecord
{
    std::string name;
    std::string description;
    std::string company;
    std::string copyright;
    std::string version;
    std::string language;
    std::string size;  // the catalogue's size followed by "KB"
    std::string releaseDate;
};

// The field shown in each list column, left to right.
inline constexpr std::array<std::string DllRecord::*, 8> kDllRecordColumns = {
    &DllRecord::name,    &DllRecord::description, &DllRecord::company, &DllRecord::copyright,
    &DllRecord::version, &DllRecord::language,    &DllRecord::size,    &DllRecord::releaseDate,
};
