#pragma once
#if !defined(QUENMAR_INSIDE_PLATFORM_NET)
#error "platform/net/private belongs to the internet layer: include platform/net/Internet.h"
#endif
// An address in the form the session sends it: every byte that may not stand in a URL
// percent-encoded, the escapes that it already had kept as they were.

#include <optional>
#include <string>

struct WebAddress
{
    std::string url;   // the whole address, as sent
    std::string path;  // its path, still encoded
    std::string host;
    std::string port;
    bool secure = false;  // https
};

// Nothing when the text is no http or https address.
std::optional<WebAddress> ParseWebAddress(const char* text);

// The part of an encoded path after its last '/', '\' or ':', at most 255 characters.
std::string FileNameOfPath(const std::string& path);
