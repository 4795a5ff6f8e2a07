#pragma once
// Where libraries are downloaded from. *.localhost resolves to the loopback address, so a
// local server answers for this host.

inline constexpr const char* kDownloadBaseUrl = "http://download.quenmar.localhost/files/download/";
