/*
 * Backs the bcrypt-style handles with OpenSSL's EVP digests. An algorithm handle holds the
 * function that yields its digest, and a hash handle owns an EVP context, the digest's length in
 * bytes and a finished flag. The order is create, then any number of BCryptHashData calls, then
 * one BCryptFinishHash, then BCryptDestroyHash.
 */
#include "platform/os/BCrypt.h"

#include <openssl/evp.h>

#include <new>

struct BCryptAlgorithm
{
    const EVP_MD* (*digest)();
};

const BCryptAlgorithm g_sha256Algorithm = {EVP_sha256};

struct BCryptHash
{
    EVP_MD_CTX* context = nullptr;
    ULONG length = 0;
    bool finished = false;
};

NTSTATUS BCryptCreateHash(BCRYPT_ALG_HANDLE algorithm, BCRYPT_HASH_HANDLE* hash)
{
    // The algorithm is recognized by address, so only the SHA-256 pseudo-handle passes.
    if (algorithm != BCRYPT_SHA256_ALG_HANDLE || hash == nullptr) {
        return STATUS_INVALID_PARAMETER;
    }
    *hash = nullptr;
    // nothrow turns an allocation failure into STATUS_NO_MEMORY instead of an exception.
    auto* made = new (std::nothrow) BCryptHash;
    if (made == nullptr) {
        return STATUS_NO_MEMORY;
    }
    made->context = EVP_MD_CTX_new();
    if (made->context == nullptr ||
        EVP_DigestInit_ex(made->context, algorithm->digest(), nullptr) != 1) {
        // Frees the half-built object; EVP_MD_CTX_free accepts a null context.
        BCryptDestroyHash(made);
        return STATUS_NO_MEMORY;
    }
    // 32 for SHA-256; BCryptFinishHash insists on exactly this output length.
    made->length = static_cast<ULONG>(EVP_MD_get_size(algorithm->digest()));
    *hash = made;
    return STATUS_SUCCESS;
}

NTSTATUS BCryptHashData(BCRYPT_HASH_HANDLE hash, const UCHAR* input, ULONG length, ULONG flags)
{
    if (hash == nullptr || hash->finished) {
        return STATUS_INVALID_HANDLE;
    }
    if (flags != 0 || (input == nullptr && length != 0)) {
        return STATUS_INVALID_PARAMETER;
    }
    // A zero length never reaches OpenSSL, which is why a null input with length 0 passes.
    if (length != 0 && EVP_DigestUpdate(hash->context, input, length) != 1) {
        return STATUS_NO_MEMORY;
    }
    return STATUS_SUCCESS;
}

NTSTATUS BCryptFinishHash(BCRYPT_HASH_HANDLE hash, UCHAR* output, ULONG length, ULONG flags)
{
    if (hash == nullptr || hash->finished) {
        return STATUS_INVALID_HANDLE;
    }
    if (flags != 0 || output == nullptr || length != hash->length) {
        return STATUS_INVALID_PARAMETER;
    }
    // Set before finalizing, so even a failed finalize leaves later calls with
    // STATUS_INVALID_HANDLE.
    hash->finished = true;
    unsigned written = 0;
    if (EVP_DigestFinal_ex(hash->context, output, &written) != 1 || written != length) {
        return STATUS_NO_MEMORY;
    }
    return STATUS_SUCCESS;
}

NTSTATUS BCryptDestroyHash(BCRYPT_HASH_HANDLE hash)
{
    if (hash == nullptr) {
        return STATUS_INVALID_HANDLE;
    }
    EVP_MD_CTX_free(hash->context);
    delete hash;
    return STATUS_SUCCESS;
}
