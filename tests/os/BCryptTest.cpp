// SHA-256 through the platform's hashing functions, against digests worked out with
// sha256sum, and the misuses they refuse.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/os/BCrypt.h"

namespace {

// The digest of `pieces` fed one after the other into one hash object, in lowercase hex.
std::string Sha256Of(const std::vector<std::string>& pieces)
{
    // Starts null so that no later call in the helper is handed an indeterminate handle.
    BCRYPT_HASH_HANDLE hash = nullptr;
    // EXPECT rather than ASSERT: gtest's fatal assertions can only be used in functions returning
    // void, so here a failure is recorded and the helper carries on to return whatever digest it
    // gets.
    EXPECT_EQ(BCryptCreateHash(BCRYPT_SHA256_ALG_HANDLE, &hash), STATUS_SUCCESS);
    for (const std::string& piece : pieces) {
        // Every piece goes into the same hash object in order, so any split of the input must give
        // the digest of the joined bytes; an empty piece feeds zero bytes.
        EXPECT_EQ(BCryptHashData(hash, reinterpret_cast<const UCHAR*>(piece.data()),
                                 static_cast<ULONG>(piece.size()), 0),
                  STATUS_SUCCESS);
    }
    // Exactly the digest's size: the refusal test shows BCryptFinishHash takes no other length.
    UCHAR digest[SHA256_HASH_LENGTH] = {};
    EXPECT_EQ(BCryptFinishHash(hash, digest, sizeof digest, 0), STATUS_SUCCESS);
    EXPECT_EQ(BCryptDestroyHash(hash), STATUS_SUCCESS);
    std::string hex;
    for (const UCHAR byte : digest) {
        char two[3];
        // Each byte becomes two lowercase hex digits plus the terminator, hence three chars; 32
        // bytes give the 64 characters that sha256sum prints.
        std::snprintf(two, sizeof two, "%02x", byte);
        hex += two;
    }
    return hex;
}

}  // namespace

TEST(BCryptSha256, GivesTheDigestsThatSha256sumGives)
{
    // The uneven pieces are all prefixes of this string, and 1 + 62 + 64 + 65 + 127 + 681 = 1000,
    // so joined they are the same 1000 a's as the whole case.
    const std::string thousandAs(1000, 'a');
    const struct
    {
        const char* what;
        std::vector<std::string> pieces;
        const char* sha256;
    } cases[] = {
        {"nothing", {}, "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"an empty piece",
         {""},
         "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", {"abc"}, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abc in three",
         {"a", "", "bc"},
         "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"56 bytes: a second block for the length",
         {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"},
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"1000 a's whole",
         {thousandAs},
         "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3"},
        // Pieces that end short of, at and past the 64-byte blocks.
        {"1000 a's in uneven pieces",
         {thousandAs.substr(0, 1), thousandAs.substr(0, 62), thousandAs.substr(0, 64),
          thousandAs.substr(0, 65), thousandAs.substr(0, 127), thousandAs.substr(0, 681)},
         "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3"},
    };
    // A fresh hash object for each case, so no case sees another's data.
    for (const auto& c : cases) {
        EXPECT_EQ(Sha256Of(c.pieces), c.sha256) << c.what;
    }
}

TEST(BCryptSha256, RefusesWhatTheFunctionsDoNotTake)
{
    BCRYPT_HASH_HANDLE hash = nullptr;
    // A null algorithm handle is refused and leaves the output handle null.
    EXPECT_EQ(BCryptCreateHash(nullptr, &hash), STATUS_INVALID_PARAMETER);
    EXPECT_EQ(hash, nullptr);
    EXPECT_EQ(BCryptCreateHash(BCRYPT_SHA256_ALG_HANDLE, nullptr), STATUS_INVALID_PARAMETER);

    // ASSERT: everything after needs a live hash object.
    ASSERT_EQ(BCryptCreateHash(BCRYPT_SHA256_ALG_HANDLE, &hash), STATUS_SUCCESS);
    const UCHAR byte = 'a';
    UCHAR digest[SHA256_HASH_LENGTH + 1] = {};
    // A nonzero flags argument is refused even with good data, and so is a null buffer with a
    // nonzero length.
    EXPECT_EQ(BCryptHashData(hash, &byte, 1, 1), STATUS_INVALID_PARAMETER);
    EXPECT_EQ(BCryptHashData(hash, nullptr, 1, 0), STATUS_INVALID_PARAMETER);
    // One byte short and one byte over are both refused; the buffer has room for the extra byte,
    // so only the size is what fails.
    EXPECT_EQ(BCryptFinishHash(hash, digest, SHA256_HASH_LENGTH - 1, 0), STATUS_INVALID_PARAMETER);
    EXPECT_EQ(BCryptFinishHash(hash, digest, SHA256_HASH_LENGTH + 1, 0), STATUS_INVALID_PARAMETER);
    // Those refusals took nothing in: what is finished is the digest of "" .
    EXPECT_EQ(BCryptFinishHash(hash, digest, SHA256_HASH_LENGTH, 0), STATUS_SUCCESS);
    // The first and last of the 32 bytes match the digest of nothing from the first test.
    EXPECT_EQ(digest[0], 0xe3);
    EXPECT_EQ(digest[31], 0x55);
    // A finished hash takes neither more data nor a second finish, yet can still be destroyed.
    EXPECT_EQ(BCryptHashData(hash, &byte, 1, 0), STATUS_INVALID_HANDLE);
    EXPECT_EQ(BCryptFinishHash(hash, digest, SHA256_HASH_LENGTH, 0), STATUS_INVALID_HANDLE);
    EXPECT_EQ(BCryptDestroyHash(hash), STATUS_SUCCESS);
    // Destroying a null handle is an invalid handle, not an invalid parameter.
    EXPECT_EQ(BCryptDestroyHash(nullptr), STATUS_INVALID_HANDLE);
}
