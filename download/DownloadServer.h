#pragma once
// Where libraries are downloaded from.

#include <string>

// The vendor's download tree. *.localhost resolves to the loopback address, so the local
// stack's server on port 80 answers for this host.
inline constexpr const char* kDownloadBaseUrl = "http://download.quenmar.localhost/files/download/";

// Another download tree takes its place when one is named: first by the environment
// variable named here (this is how the tests and benchmarks reach servers of their own),
// then by `base` in the [download] section of the user's settings file
// (settings/UserSettings.h). A value that is not an http:// or https:// address, an empty
// one among them, is passed over for the next.
inline constexpr const char* kDownloadBaseVariable = "QUENMAR_DOWNLOAD_BASE";

// The base that folder addresses are built on; it always ends in '/', since a folder's
// name is appended to it.
std::string DownloadBaseUrl();
