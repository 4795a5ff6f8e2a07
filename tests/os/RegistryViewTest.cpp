// HKEY_LOCAL_MACHINE as a 32-bit program reads it: the 32-bit view of HKLM\Software in
// a 64-bit prefix, the keys that both views share, and the views asked for by name.

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "platform/os/Registry.h"
#include "tests/os/TestPrefix.h"

namespace {

// Each key found in both views holds a different value in each (9.64 against 9.32, server 64
// against server 32), so a read shows which view answered; only the #arch line differs between
// prefixes.
std::string SystemRegistry(const char* architecture)
{
    return std::string("WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=") +
           architecture +
           "\n\n"
           "[Software\\\\Classes\\\\.dll] 1700000000\n@=\"dllfile\"\n\n"
           "[Software\\\\Classes\\\\CLSID\\\\{1}] 1700000000\n@=\"server 64\"\n\n"
           "[Software\\\\Classes\\\\Wow6432Node\\\\CLSID\\\\{1}] 1700000000\n@=\"server 32\"\n\n"
           "[Software\\\\Microsoft\\\\Internet Explorer] 1700000000\n\"Version\"=\"9.64\"\n\n"
           "[Software\\\\Microsoft\\\\Windows NT\\\\CurrentVersion\\\\Fonts] 1700000000\n"
           "\"Arial\"=\"arial 64\"\n\n"
           "[Software\\\\Only64] 1700000000\n@=\"only 64\"\n\n"
           "[Software\\\\Wow6432Node\\\\Microsoft\\\\Internet Explorer] 1700000000\n"
           "\"Version\"=\"9.32\"\n\n"
           "[Software\\\\Wow6432Node\\\\Microsoft\\\\Windows NT\\\\CurrentVersion\\\\Fonts] "
           "1700000000\n\"Arial\"=\"arial 32\"\n\n"
           "[Software\\\\Wow6432Node\\\\Only32] 1700000000\n@=\"only 32\"\n\n"
           "[System\\\\Setup] 1700000000\n@=\"system\"\n";
}

// The value's text, or what stood in the way.
std::string Read(HKEY parent, const char* subKey, REGSAM desired, const char* valueName)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(parent, subKey, 0, desired, &key) != ERROR_SUCCESS) {
        return "(no key)";
    }
    char text[64] = {};
    DWORD size = sizeof text;
    const LONG result =
        RegQueryValueExA(key, valueName, nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size);
    RegCloseKey(key);
    // Any query failure, including a value too long for the 64-byte buffer, collapses into the one
    // marker.
    return result == ERROR_SUCCESS ? text : "(no value)";
}

// The expected Read result for one request, with one column for each kind of prefix.
struct Case
{
    const char* subKey;
    REGSAM desired;
    const char* valueName;
    const char* in64BitPrefix;
    const char* in32BitPrefix;
};

// Access masks that name the 64-bit or the 32-bit view outright; plain KEY_READ names neither.
constexpr REGSAM k64 = KEY_READ | KEY_WOW64_64KEY;
constexpr REGSAM k32 = KEY_READ | KEY_WOW64_32KEY;

// In a win64 prefix an unnamed view reads Software through Wow6432Node, so Only32 resolves there
// and Only64 does not; a win32 prefix is read as written, so only literal paths match.
// Classes\.dll and the Fonts key read the same in both views, while Classes\CLSID is redirected to
// Classes\Wow6432Node.
const Case kCases[] = {
    {"SOFTWARE\\Microsoft\\Internet Explorer", KEY_READ, "Version", "9.32", "9.64"},
    {"software\\microsoft\\internet explorer", KEY_ALL_ACCESS, "Version", "9.32", "9.64"},
    {"SOFTWARE\\Microsoft\\Internet Explorer", k64, "Version", "9.64", "9.64"},
    {"SOFTWARE\\Microsoft\\Internet Explorer", k32, "Version", "9.32", "9.64"},
    {"Software\\Only64", KEY_READ, "", "(no key)", "only 64"},
    {"Software\\Only64", k64, "", "only 64", "only 64"},
    {"Software\\Only32", KEY_READ, "", "only 32", "(no key)"},
    {"Software\\Only32", k64, "", "(no key)", "(no key)"},
    {"Software\\Wow6432Node\\Only32", KEY_READ, "", "only 32", "only 32"},
    {"Software\\Wow6432Node\\Only32", k64, "", "only 32", "only 32"},
    // Shared by both views.
    {"Software\\Classes\\.dll", KEY_READ, "", "dllfile", "dllfile"},
    {"Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts", KEY_READ, "Arial", "arial 64",
     "arial 64"},
    // COM classes are each view's own.
    {"Software\\Classes\\CLSID\\{1}", KEY_READ, "", "server 32", "server 64"},
    {"Software\\Classes\\clsid\\{1}", k64, "", "server 64", "server 64"},
    // Outside Software there is one view.
    {"System\\Setup", KEY_READ, "", "system", "system"},
    {"System\\Setup", k32, "", "system", "system"},
};

// The parameter picks the prefix: true writes a win64 hive and false a win32 one.
class RegistryView : public testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        // Set before the hive is written, so every test reads names under a UTF-8 locale.
        std::setlocale(LC_ALL, "C.UTF-8");
        m_prefix.WriteSystemRegistry(SystemRegistry(GetParam() ? "win64" : "win32"));
    }

    TestPrefix m_prefix;
};

}  // namespace

TEST_P(RegistryView, HklmSoftwareIsReadThroughThe32BitViewOfA64BitPrefix)
{
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.subKey) + " desired " + std::to_string(c.desired));
        EXPECT_EQ(Read(HKEY_LOCAL_MACHINE, c.subKey, c.desired, c.valueName),
                  GetParam() ? c.in64BitPrefix : c.in32BitPrefix);
    }
}

TEST_P(RegistryView, AKeyOpenedBelowAnOpenKeyKeepsItsViewUnlessOneIsNamed)
{
    struct Relative
    {
        const char* parent;
        REGSAM parentDesired;
        const char* subKey;
        REGSAM desired;
        const char* in64BitPrefix;
    };
    // A child opened with no view flag keeps its parent's view: below a KEY_READ Software in a
    // win64 prefix it reads 9.32, and below a k64 parent it reads 9.64. A named view overrides the
    // parent's, an empty subkey with k64 reopens the parent's path in the 64-bit view, and a null
    // subkey keeps the parent's view.
    const Relative cases[] = {
        {"Software", KEY_READ, "Microsoft\\Internet Explorer", KEY_READ, "9.32"},
        {"Software", k64, "Microsoft\\Internet Explorer", KEY_READ, "9.64"},
        {"Software\\Microsoft", KEY_READ, "Internet Explorer", k64, "9.64"},
        {"Software\\Microsoft", k64, "Internet Explorer", k32, "9.32"},
        {"Software\\Microsoft\\Internet Explorer", KEY_READ, "", k64, "9.64"},
        {"Software\\Microsoft\\Internet Explorer", KEY_READ, nullptr, KEY_READ, "9.32"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.parent) + " then " + (c.subKey ? c.subKey : "(null)"));
        HKEY parent = nullptr;
        ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, c.parent, 0, c.parentDesired, &parent),
                  ERROR_SUCCESS);
        // A win32 prefix has a single view, so every case there reads 9.64.
        EXPECT_EQ(Read(parent, c.subKey, c.desired, "Version"),
                  GetParam() ? c.in64BitPrefix : "9.64");
        RegCloseKey(parent);
    }
}

// Names the instances Win64 and Win32 in place of the default parameter indices.
INSTANTIATE_TEST_SUITE_P(Prefixes, RegistryView, testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "Win64" : "Win32");
});
