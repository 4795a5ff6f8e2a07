#pragma once
// How much a download may bring before it is taken for a server that sends without end.

#include <cstdint>
#include <string>

// `announced` is the length the answer announced, -1 when it announced none; `listedSize`
// is the catalogue's size text of the chosen row, such as "1278KB".
int64_t DownloadBound(int64_t announced, const std::string& listedSize);
