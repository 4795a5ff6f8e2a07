/*
 * Reads the installation's version from the machine registry for GetVersionExA. The NT key is
 * tried first, taking its numbers from a DWORD pair or from the CurrentVersion text, and the 9x
 * key only when that yields nothing; NT releases after 6.2 are reported as 6.2 build 9200. Fill
 * copies the result into either record, so both overloads read the registry afresh on each call.
 * IsWow64Process answers only for the pseudo-handle that GetCurrentProcess returns.
 */
#include "platform/os/Version.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/os/CodePage.h"
#include "platform/os/Registry.h"
#include "platform/os/private/MachineRegistry.h"
#include "platform/os/private/RegistryValue.h"
#include "platform/os/private/VersionKeys.h"
#include "platform/os/private/Wow64.h"

namespace {

struct InstalledVersion
{
    DWORD platformId = 0;
    DWORD major = 0;
    DWORD minor = 0;
    DWORD build = 0;
    std::string servicePack;
};

// Looks its key up once at construction; on a missing key, and for a value of another type, every
// lookup gives none.
class KeyReader
{
public:
    KeyReader(const RegistryFile& file, std::u16string_view path) : m_file(file)
    {
        m_found = file.FindKey(RegistryFile::kRoot, path, m_key);
    }

    std::optional<std::u16string> Text(std::u16string_view name) const
    {
        const RegistryValue* value = Find(name, REG_SZ);
        return value ? std::optional(ValueText(*value)) : std::nullopt;
    }

    std::optional<DWORD> Dword(std::u16string_view name) const
    {
        const RegistryValue* value = Find(name, REG_DWORD);
        // ValueDword also gives none when the data is not exactly four bytes.
        return value ? ValueDword(*value) : std::nullopt;
    }

private:
    const RegistryValue* Find(std::u16string_view name, DWORD type) const
    {
        const RegistryValue* value = m_found ? m_file.FindValue(m_key, name) : nullptr;
        return value && value->type == type ? value : nullptr;
    }

    const RegistryFile& m_file;
    RegistryFile::KeyId m_key = 0;
    bool m_found = false;
};

// The leading numbers of "6.1", "4.10.2222" and the like; `count` of them at least.
std::optional<std::vector<DWORD>> VersionNumbers(const std::optional<std::u16string>& text,
                                                 std::size_t count)
{
    if (!text) {
        return std::nullopt;
    }
    const std::string ascii = AnsiFromUtf16(*text);
    std::vector<DWORD> numbers;
    const char* pos = ascii.data();
    const char* end = ascii.data() + ascii.size();
    while (pos < end) {
        DWORD number = 0;
        // from_chars reads digits only, with no sign or spaces: "6.1" gives {6, 1}, "4.10.2222"
        // gives {4, 10, 2222}, and "6.1 SP" stops after 1 since a space follows. A number too
        // large for a DWORD ends the scan.
        const auto [next, error] = std::from_chars(pos, end, number);
        if (error != std::errc()) {
            break;
        }
        numbers.push_back(number);
        if (next == end || *next != '.') {
            break;
        }
        pos = next + 1;
    }
    // Too few numbers fail: "6" with a count of 2, or empty text with any count above 0.
    if (numbers.size() < count) {
        return std::nullopt;
    }
    return numbers;
}

constexpr std::u16string_view kNtKey = u"Software\\Microsoft\\Windows NT\\CurrentVersion";
constexpr std::u16string_view kWindows9xKey = u"Software\\Microsoft\\Windows\\CurrentVersion";

std::optional<InstalledVersion> NtVersion(const RegistryFile& file)
{
    const KeyReader key(file, kNtKey);
    InstalledVersion version;
    version.platformId = VER_PLATFORM_WIN32_NT;
    // The DWORD pair is used only when both values are present; otherwise the text is parsed.
    const auto major = key.Dword(u"CurrentMajorVersionNumber");
    const auto minor = key.Dword(u"CurrentMinorVersionNumber");
    if (major && minor) {
        version.major = *major;
        version.minor = *minor;
    } else if (const auto numbers = VersionNumbers(key.Text(u"CurrentVersion"), 2)) {
        version.major = (*numbers)[0];
        version.minor = (*numbers)[1];
    } else {
        return std::nullopt;
    }
    // A missing or unreadable build leaves it at 0 without failing the read.
    if (const auto build = VersionNumbers(key.Text(u"CurrentBuildNumber"), 1)) {
        version.build = (*build)[0];
    }
    version.servicePack = AnsiFromUtf16(key.Text(u"CSDVersion").value_or(u""));
    // Without a compatibility manifest the program is told Windows 8's version on any
    // later release.
    if (version.major > 6 || (version.major == 6 && version.minor > 2)) {
        // 10.0 and 6.3 both become 6.2 build 9200 with no service pack; 6.2 and earlier pass as
        // read.
        version.major = 6;
        version.minor = 2;
        version.build = 9200;
        version.servicePack.clear();
    }
    return version;
}

std::optional<InstalledVersion> Windows9xVersion(const RegistryFile& file)
{
    const KeyReader key(file, kWindows9xKey);
    const auto numbers = VersionNumbers(key.Text(u"VersionNumber"), 2);
    if (!numbers) {
        return std::nullopt;
    }
    InstalledVersion version;
    version.platformId = VER_PLATFORM_WIN32_WINDOWS;
    version.major = (*numbers)[0];
    version.minor = (*numbers)[1];
    if (numbers->size() > 2) {
        // Only a third number sets the build: "4.10.2222" gives 2222, "4.10" leaves 0.
        version.build = (*numbers)[2];
    }
    version.servicePack = AnsiFromUtf16(key.Text(u"SubVersionNumber").value_or(u""));
    return version;
}

std::optional<InstalledVersion> ReadInstalledVersion()
{
    const auto file = MachineRegistry();
    // The 9x key is read only when the NT key gives no version.
    if (auto version = NtVersion(*file)) {
        return version;
    }
    return Windows9xVersion(*file);
}

}  // namespace

// Looks up the NT key, then the 9x key, and returns at the first one the file has; nothing is
// stored or returned.
void FindVersionKeys(const RegistryFile& file)
{
    for (const auto path : {kNtKey, kWindows9xKey}) {
        RegistryFile::KeyId key = 0;
        if (file.FindKey(RegistryFile::kRoot, path, key)) {
            return;
        }
    }
}

namespace {

// One template serves both records through their common field names; on failure nothing is
// written.
template <class Record>
BOOL Fill(Record& info)
{
    const auto version = ReadInstalledVersion();
    if (!version) {
        return FALSE;
    }
    info.dwMajorVersion = version->major;
    info.dwMinorVersion = version->minor;
    info.dwBuildNumber = version->build;
    info.dwPlatformId = version->platformId;
    // The -1 keeps room for the terminating zero: at most 127 characters are copied into the
    // 128-byte field and the rest is cut.
    const std::size_t length = std::min(version->servicePack.size(), sizeof info.szCSDVersion - 1);
    std::memcpy(info.szCSDVersion, version->servicePack.data(), length);
    info.szCSDVersion[length] = '\0';
    return TRUE;
}

// The pseudo-handle value that the system gives for the current process.
const HANDLE kCurrentProcess = reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1));

}  // namespace

BOOL GetVersionExA(OSVERSIONINFOA* info)
{
    if (!info) {
        return FALSE;
    }
    // A record sized as the extended one goes to the extended overload, which fills it.
    if (info->dwOSVersionInfoSize == sizeof(OSVERSIONINFOEXA)) {
        // The caller's record is the extended one, passed as the system's own callers do.
        return GetVersionExA(reinterpret_cast<OSVERSIONINFOEXA*>(info));
    }
    return info->dwOSVersionInfoSize == sizeof(OSVERSIONINFOA) ? Fill(*info) : FALSE;
}

BOOL GetVersionExA(OSVERSIONINFOEXA* info)
{
    if (!info || info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOEXA)) {
        // A wrong size goes to the base overload, which fills only a base-sized record; since the
        // base overload forwards only the extended size, which this overload accepts, the two
        // never loop.
        return info ? GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(info)) : FALSE;
    }
    return Fill(*info);
}

HANDLE GetCurrentProcess()
{
    return kCurrentProcess;
}

BOOL IsWow64Process(HANDLE process, BOOL* wow64)
{
    // Any handle other than -1, or a null out-pointer, fails without writing.
    if (process != kCurrentProcess || !wow64) {
        return FALSE;
    }
    *wow64 = IsWow64Installation() ? TRUE : FALSE;
    return TRUE;
}
