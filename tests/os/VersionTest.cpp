// The version of the installation as the program is told it, and its WOW64 flag.

#include "platform/os/Version.h"

#include <gtest/gtest.h>

#include "tests/os/TestPrefix.h"

namespace {

// What one query should give: GetVersionExA's platform id, major and minor version, and
// IsWow64Process's answer.
struct Reported
{
    DWORD platformId, major, minor;
    BOOL wow64;
};

// Sets the size field that GetVersionExA reads first. The record is returned whatever the outcome,
// so failing cases can check it stayed zero.
OSVERSIONINFOEXA QueryVersion(BOOL& succeeded)
{
    OSVERSIONINFOEXA info{};
    info.dwOSVersionInfoSize = sizeof info;
    succeeded = GetVersionExA(&info);
    return info;
}

BOOL QueryWow64()
{
    // Starts at 2, neither TRUE nor FALSE, so a call that leaves it untouched cannot pass as
    // either answer.
    BOOL wow64 = 2;
    EXPECT_TRUE(IsWow64Process(GetCurrentProcess(), &wow64));
    return wow64;
}

}  // namespace

TEST(Version, EachReleaseIsReportedAsTheProgramSeesIt)
{
    using namespace releases;
    struct Case
    {
        const WindowsRelease& release;
        Reported expected;
    };
    // For 9x releases the numbers come from VersionNumber: Windows 98's "4.10.2222" gives 4 and
    // 10, and Me's "4.90.3000" gives 4 and 90. WOW64 is TRUE exactly for the 64-bit releases.
    const Case cases[] = {
        {kWindows95, {VER_PLATFORM_WIN32_WINDOWS, 4, 0, FALSE}},
        {kWindows98, {VER_PLATFORM_WIN32_WINDOWS, 4, 10, FALSE}},
        {kWindowsMe, {VER_PLATFORM_WIN32_WINDOWS, 4, 90, FALSE}},
        {kWindowsNt40, {VER_PLATFORM_WIN32_NT, 4, 0, FALSE}},
        {kWindows2000, {VER_PLATFORM_WIN32_NT, 5, 0, FALSE}},
        {kWindowsXp, {VER_PLATFORM_WIN32_NT, 5, 1, FALSE}},
        {kWindowsXp64, {VER_PLATFORM_WIN32_NT, 5, 2, TRUE}},
        {kVista, {VER_PLATFORM_WIN32_NT, 6, 0, FALSE}},
        {kVista64, {VER_PLATFORM_WIN32_NT, 6, 0, TRUE}},
        {kWindows7, {VER_PLATFORM_WIN32_NT, 6, 1, FALSE}},
        {kWindows7x64, {VER_PLATFORM_WIN32_NT, 6, 1, TRUE}},
        {kWindows8, {VER_PLATFORM_WIN32_NT, 6, 2, FALSE}},
        {kWindows8x64, {VER_PLATFORM_WIN32_NT, 6, 2, TRUE}},
        // Later releases are told 6.2: the program declares no compatibility with them.
        {kWindows81, {VER_PLATFORM_WIN32_NT, 6, 2, TRUE}},
        {kWindows10x64, {VER_PLATFORM_WIN32_NT, 6, 2, TRUE}},
        {kWindows10x32, {VER_PLATFORM_WIN32_NT, 6, 2, FALSE}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.release.label);
        // Each iteration installs its own prefix. WINEPREFIX names it only until the iteration
        // ends, so each query reads that release's system.reg.
        TestPrefix prefix(c.release);
        BOOL succeeded = FALSE;
        const auto info = QueryVersion(succeeded);
        EXPECT_TRUE(succeeded);
        EXPECT_EQ(info.dwPlatformId, c.expected.platformId);
        EXPECT_EQ(info.dwMajorVersion, c.expected.major);
        EXPECT_EQ(info.dwMinorVersion, c.expected.minor);
        EXPECT_EQ(QueryWow64(), c.expected.wow64);
    }
}

TEST(Version, NumberValuesComeBeforeTheVersionText)
{
    TestPrefix prefix;
    prefix.WriteSystemRegistry(
        "WINE REGISTRY Version 2\n#arch=win32\n"
        "[Software\\\\Microsoft\\\\Windows NT\\\\CurrentVersion] 1\n"
        "\"CurrentMajorVersionNumber\"=dword:00000005\n"
        "\"CurrentMinorVersionNumber\"=dword:00000001\n"
        "\"CurrentVersion\"=\"6.1\"\n"
        "\"CurrentBuildNumber\"=\"2600\"\n"
        "\"CSDVersion\"=\"Service Pack 3\"\n");
    BOOL succeeded = FALSE;
    const auto info = QueryVersion(succeeded);
    EXPECT_TRUE(succeeded);
    EXPECT_EQ(info.dwMajorVersion, 5u);
    EXPECT_EQ(info.dwMinorVersion, 1u);
    EXPECT_EQ(info.dwBuildNumber, 2600u);
    EXPECT_STREQ(info.szCSDVersion, "Service Pack 3");
}

// The caller's zero-filled record stays zero: platform id 0, which names no release.
TEST(Version, AnInstallationThatDoesNotSayItsVersionFailsTheQuery)
{
    struct Case
    {
        const char* label;
        const char* systemRegistry;  // null: no system.reg at all
    };
    // Each case breaks the version in another way: no file, no registry, no key, text that does
    // not parse or is cut short, a value too large for a DWORD, the wrong value type, or a major
    // number without a minor one.
    const Case cases[] = {
        {"no system.reg", nullptr},
        {"empty", ""},
        {"garbage", "\x7f\x45LF\x02\x01\x01 not a registry"},
        {"no version keys", "WINE REGISTRY Version 2\n[Software\\\\Wine] 1\n"},
        {"version text without numbers",
         "WINE REGISTRY Version 2\n[Software\\\\Microsoft\\\\Windows NT\\\\CurrentVersion]\n"
         "\"CurrentVersion\"=\"six\"\n"},
        {"version text cut short",
         "WINE REGISTRY Version 2\n[Software\\\\Microsoft\\\\Windows NT\\\\CurrentVersion]\n"
         "\"CurrentVersion\"=\"6.\"\n"},
        {"version number too large",
         "WINE REGISTRY Version 2\n[Software\\\\Microsoft\\\\Windows NT\\\\CurrentVersion]\n"
         "\"CurrentVersion\"=\"99999999999.1\"\n"},
        {"version as a number of the wrong type",
         "WINE REGISTRY Version 2\n[Software\\\\Microsoft\\\\Windows NT\\\\CurrentVersion]\n"
         "\"CurrentVersion\"=dword:00000006\n"},
        {"only a major number",
         "WINE REGISTRY Version 2\n[Software\\\\Microsoft\\\\Windows NT\\\\CurrentVersion]\n"
         "\"CurrentMajorVersionNumber\"=dword:00000006\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TestPrefix prefix;
        if (c.systemRegistry) {
            prefix.WriteSystemRegistry(c.systemRegistry);
        }
        // Starts TRUE so that the check proves the call itself reported failure.
        BOOL succeeded = TRUE;
        const auto info = QueryVersion(succeeded);
        EXPECT_FALSE(succeeded);
        EXPECT_EQ(info.dwPlatformId, 0u);
        EXPECT_EQ(info.dwMajorVersion, 0u);
        EXPECT_EQ(info.dwMinorVersion, 0u);
        // IsWow64Process still succeeds, but it answers FALSE when the release is unknown.
        EXPECT_EQ(QueryWow64(), FALSE);
    }
}

TEST(Version, TheRecordSizeSaysWhichRecordIsFilled)
{
    TestPrefix prefix(releases::kWindows7x64);

    OSVERSIONINFOA plain{};
    plain.dwOSVersionInfoSize = sizeof plain;
    EXPECT_TRUE(GetVersionExA(&plain));
    // A Windows 7 64-bit prefix reports minor version 1 through the plain 148-byte record as well.
    EXPECT_EQ(plain.dwMinorVersion, 1u);

    // The extended record passed as the plain one, as the system's own callers do.
    OSVERSIONINFOEXA extended{};
    extended.dwOSVersionInfoSize = sizeof extended;
    EXPECT_TRUE(GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&extended)));
    EXPECT_EQ(extended.dwMinorVersion, 1u);

    // None of these is 148 or 156, the sizes of the two records; 152 and 157 lie just above them.
    // Each is refused, and the record is left zero.
    for (const DWORD size : {0u, 100u, 152u, 157u}) {
        OSVERSIONINFOEXA wrong{};
        wrong.dwOSVersionInfoSize = size;
        EXPECT_FALSE(GetVersionExA(&wrong));
        EXPECT_EQ(wrong.dwPlatformId, 0u);
    }
    // A null record fails instead of being written through.
    EXPECT_FALSE(GetVersionExA(static_cast<OSVERSIONINFOEXA*>(nullptr)));

    BOOL wow64 = FALSE;
    // A null process handle fails, and so does a null result pointer.
    EXPECT_FALSE(IsWow64Process(nullptr, &wow64));
    EXPECT_FALSE(IsWow64Process(GetCurrentProcess(), nullptr));
}
