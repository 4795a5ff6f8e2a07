/*
 * Checks on setting text from outside. Each reads the text exactly as given, with no trimming, so
 * surrounding spaces make a value fail.
 */
#include "settings/SettingValues.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "platform/os/AsciiCase.h"

namespace {

bool StartsWithScheme(std::string_view text, std::string_view scheme)
{
    return text.size() >= scheme.size() &&
           EqualAsciiCaseAside(text.substr(0, scheme.size()), scheme);
}

}  // namespace

std::optional<CatalogServer> CatalogServerFromText(std::string_view text)
{
    // The last colon splits host from port, so "[::1]:8080" gives host "[::1]" and port 8080; a
    // leading colon leaves no host and fails.
    const auto colon = text.rfind(':');
    if (colon == std::string_view::npos || colon == 0) {
        return std::nullopt;
    }
    const char* first = text.data() + colon + 1;
    const char* last = text.data() + text.size();
    unsigned port = 0;
    const auto [end, error] = std::from_chars(first, last, port);
    // from_chars stops at the first non-digit, so end != last rejects "80x"; first == last rejects
    // "host:".
    if (first == last || error != std::errc() || end != last || port == 0 || port > 65535) {
        return std::nullopt;
    }
    return CatalogServer{std::string(text.substr(0, colon)), port};
}

bool IsDownloadBase(std::string_view text)
{
    const bool spaceOrControl = std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7f;
    });
    std::string_view rest;
    // Neither scheme is a prefix of the other, so at most one matches; with none, rest stays empty
    // and the host test fails.
    for (const std::string_view scheme : {"http://", "https://"}) {
        if (StartsWithScheme(text, scheme)) {
            rest = text.substr(scheme.size());
        }
    }
    const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    return !spaceOrControl && !host.empty();
}

std::optional<bool> SwitchFromText(std::string_view text)
{
    if (text == "1" || EqualAsciiCaseAside(text, "yes")) {
        return true;
    }
    if (text == "0" || EqualAsciiCaseAside(text, "no")) {
        return false;
    }
    return std::nullopt;
}
