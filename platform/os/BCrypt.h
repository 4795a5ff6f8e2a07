#pragma once
// Hashing in the manner of the system's cryptography functions (bcrypt.h): an algorithm's
// pseudo-handle, a hash object fed in pieces of any size and finished into the caller's
// buffer. SHA-256 is the one algorithm offered. Unlike the system's, BCryptCreateHash
// allocates the hash object itself, so it takes no object buffer and no secret.

#include <cstdint>

#include "platform/os/WinTypes.h"

using NTSTATUS = int32_t;
using UCHAR = unsigned char;
using ULONG = uint32_t;

constexpr NTSTATUS STATUS_SUCCESS = 0;
constexpr NTSTATUS STATUS_INVALID_HANDLE = static_cast<NTSTATUS>(0xC0000008);
constexpr NTSTATUS STATUS_INVALID_PARAMETER = static_cast<NTSTATUS>(0xC000000D);
constexpr NTSTATUS STATUS_NO_MEMORY = static_cast<NTSTATUS>(0xC0000017);

constexpr bool BCRYPT_SUCCESS(NTSTATUS status)
{
    return status >= 0;
}

struct BCryptAlgorithm;
using BCRYPT_ALG_HANDLE = const BCryptAlgorithm*;
struct BCryptHash;
using BCRYPT_HASH_HANDLE = BCryptHash*;

extern const BCryptAlgorithm g_sha256Algorithm;
inline const BCRYPT_ALG_HANDLE BCRYPT_SHA256_ALG_HANDLE = &g_sha256Algorithm;
constexpr ULONG SHA256_HASH_LENGTH = 32;  // bytes

// A new hash object of `algorithm` in *hash; every object made is ended with
// BCryptDestroyHash.
NTSTATUS BCryptCreateHash(BCRYPT_ALG_HANDLE algorithm, BCRYPT_HASH_HANDLE* hash);
// Adds `length` bytes to what the object has hashed. `flags` must be 0.
NTSTATUS BCryptHashData(BCRYPT_HASH_HANDLE hash, const UCHAR* input, ULONG length, ULONG flags);
// Writes the hash of everything added, exactly the algorithm's length of bytes. The object
// takes no more data afterwards (STATUS_INVALID_HANDLE). `flags` must be 0.
NTSTATUS BCryptFinishHash(BCRYPT_HASH_HANDLE hash, UCHAR* output, ULONG length, ULONG flags);
NTSTATUS BCryptDestroyHash(BCRYPT_HASH_HANDLE hash);
