#pragma once
// Where libraries are downloaded from.

#include <string>

// The vendor's download tree. *.localhost resolves to the loopback address, so the local
// stack's server on port 80 answers for this host.
inline constexpr const char* kDownloadBaseUrl = "http://download.quenmar.localhost/files/download/";

// The environment variable named here, set to an address, puts another download tree in
// its place: this is how the tests and benchmarks reach servers of their own, and the only
// way in besides the default. An empty value counts as unset.
inline constexpr const char* kDownloadBaseVariable = "QUENMAR_DOWNLOAD_BASE";

// The base that folder addresses are built on; it always ends in '/', since a folder's
// name is appended to it.
std::string DownloadBaseUrl();
