/*
 * Parses the SHA-256 text a catalogue lists into 32 bytes, telling an empty value, which means no
 * check, apart from one that cannot be a digest.
 */
#include "download/ListedDigest.h"

namespace {

int HexValue(char digit)
{
    if (digit >= '0' && digit <= '9') {
        return digit - '0';
    }
    if (digit >= 'a' && digit <= 'f') {
        return digit - 'a' + 10;
    }
    if (digit >= 'A' && digit <= 'F') {
        return digit - 'A' + 10;
    }
    return -1;
}

}  // namespace

ListedDigest ReadListedDigest(const std::string& text)
{
    ListedDigest listed;
    if (text.empty()) {
        return listed;
    }
    // Set before any check, so every early return reports malformed; only a complete parse reaches
    // sha256.
    listed.kind = ListedDigest::Kind::malformed;
    if (text.size() != 2 * listed.bytes.size()) {
        return listed;
    }
    for (std::size_t i = 0; i < listed.bytes.size(); ++i) {
        const int high = HexValue(text[2 * i]);
        const int low = HexValue(text[2 * i + 1]);
        if (high < 0 || low < 0) {
            return listed;
        }
        // Two digits make one byte, high first: "3f" gives 3 * 16 + 15 = 63.
        listed.bytes[i] = static_cast<unsigned char>(high * 16 + low);
    }
    listed.kind = ListedDigest::Kind::sha256;
    return listed;
}
