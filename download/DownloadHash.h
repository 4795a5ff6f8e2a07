#pragma once
// The SHA-256 of a download, taken from its blocks as they are written, so that the
// staged file is never read again.

#include "download/ListedDigest.h"
#include "platform/os/BCrypt.h"

class DownloadHash
{
public:
    DownloadHash();
    ~DownloadHash();
    DownloadHash(const DownloadHash&) = delete;
    DownloadHash& operator=(const DownloadHash&) = delete;

    void Add(const char* block, unsigned size);
    // Finishes the hash; true when it is `expected`. A hash that could not be taken
    // (no memory) vouches for nothing and matches nothing. Called once.
    bool Matches(const Sha256Digest& expected);

private:
    BCRYPT_HASH_HANDLE m_hash = nullptr;
    bool m_failed = false;
};
