/*
 * Wraps a CNG SHA-256 hash object: the constructor creates it, Add feeds each written block, and
 * Matches finishes it once; any failed call sets m_failed, after which Add does nothing and
 * Matches returns false.
 */
#include "download/DownloadHash.h"

DownloadHash::DownloadHash()
{
    m_failed = !BCRYPT_SUCCESS(BCryptCreateHash(BCRYPT_SHA256_ALG_HANDLE, &m_hash));
}

DownloadHash::~DownloadHash()
{
    if (m_hash != nullptr) {
        BCryptDestroyHash(m_hash);
    }
}

void DownloadHash::Add(const char* block, unsigned size)
{
    if (!m_failed) {
        m_failed =
            !BCRYPT_SUCCESS(BCryptHashData(m_hash, reinterpret_cast<const UCHAR*>(block), size, 0));
    }
}

bool DownloadHash::Matches(const Sha256Digest& expected)
{
    Sha256Digest actual{};
    if (m_failed ||
        !BCRYPT_SUCCESS(BCryptFinishHash(m_hash, actual.data(), SHA256_HASH_LENGTH, 0))) {
        m_failed = true;
        return false;
    }
    return actual == expected;
}
