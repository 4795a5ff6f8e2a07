#pragma once
// The SHA-256 that a catalogue row lists for its library, as the download checks it. What
// the catalogue sends is taken as it comes: a value is a digest only when it is exactly
// 64 hexadecimal digits, in either case.
//
// No value (NULL, or empty) means the catalogue vouches for nothing, and the library
// downloads unchecked as it always has. A value that cannot be a digest is refused
// instead: the row claims a check that cannot be made, which a damaged or tampered
// catalogue would do, and downloading unchecked would let through exactly what the check
// is there to stop.

#include <array>
#include <string>

using Sha256Digest = std::array<unsigned char, 32>;

struct ListedDigest
{
    enum class Kind
    {
        none,
        sha256,
        malformed,
    };
    Kind kind = Kind::none;
    Sha256Digest bytes{};  // for sha256
};

ListedDigest ReadListedDigest(const std::string& text);
