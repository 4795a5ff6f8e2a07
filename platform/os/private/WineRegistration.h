#pragma once
#if !defined(QUENMAR_INSIDE_PLATFORM_OS)
#error "platform/os/private belongs to the os layer: include the public headers of platform/os"
#endif
// A library's DllRegisterServer run where Windows code runs here: in Wine, by its own
// regsvr32, in the installation that holds the library. Nothing of the library runs in
// our process.

#include <chrono>
#include <cstdint>
#include <filesystem>

// What a call of a library's exports returns: HRESULTs, negative on failure. Those that
// Wine's regsvr32 does not give are Win32 errors as HRESULTs, so that a status names its
// cause the way Windows programs read it.
namespace registration {
constexpr int32_t kOk = 0;                                              // S_OK: exit 0
constexpr int32_t kFailed = static_cast<int32_t>(0x80004005u);          // E_FAIL: exit 5
constexpr int32_t kDidNotLoad = static_cast<int32_t>(0x8007007Eu);      // ERROR_MOD_NOT_FOUND: 3
constexpr int32_t kNoExport = static_cast<int32_t>(0x8007007Fu);        // ERROR_PROC_NOT_FOUND: 4
constexpr int32_t kTimedOut = static_cast<int32_t>(0x800705B4u);        // ERROR_TIMEOUT
constexpr int32_t kNoWine = static_cast<int32_t>(0x8007000Au);          // ERROR_BAD_ENVIRONMENT
constexpr int32_t kNotWinesPrefix = static_cast<int32_t>(0x80070015u);  // ERROR_NOT_READY
constexpr int32_t kUnexpected = static_cast<int32_t>(0x8000FFFFu);      // E_UNEXPECTED: others
// A library freed before its function was called.
constexpr int32_t kFreed = static_cast<int32_t>(0x80070006u);  // ERROR_INVALID_HANDLE
// Exports other than DllRegisterServer are present but cannot run here.
constexpr int32_t kNotImplemented = static_cast<int32_t>(0x80004001u);  // E_NOTIMPL

// Wine takes under a second; one that hangs is not waited for past this.
constexpr std::chrono::seconds kLongestRegistration{60};
}  // namespace registration

// Runs `wine regsvr32 /s` on `library` (a file of the installation `prefix`) with
// WINEPREFIX set to `prefix`, waits for it, and gives its status. Wine's output goes to
// <prefix>/quenmar-wine.log. Without Wine, or in a prefix that Wine has not set up (which
// Wine would set up first: 1.3 GB and a dozen seconds behind the user's back), it runs
// nothing and says why on one line of standard error. After `longest`, regsvr32 is ended
// with every process it started.
int32_t RegisterInWine(const std::filesystem::path& library, const std::filesystem::path& prefix,
                       std::chrono::milliseconds longest = registration::kLongestRegistration);
