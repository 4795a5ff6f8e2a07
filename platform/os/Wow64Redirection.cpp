/*
 * Rewrites the folder names of a path below the drive the way WOW64 file redirection does for a
 * 32-bit program, and only in a win64 installation: windows\system32 becomes windows\syswow64
 * unless the folder under it is one that both widths share, and windows\sysnative becomes
 * windows\system32. Each name is compared case-folded after conversion from the ANSI code page.
 */
#include "platform/os/private/Wow64Redirection.h"

#include <algorithm>
#include <string_view>

#include "platform/os/CodePage.h"
#include "platform/os/private/Wow64.h"

namespace {

bool NameIs(const std::string& name, std::u16string_view folded)
{
    return FoldCase(Utf16FromAnsi(name)) == folded;
}

// Folders of System32 that 32-bit and 64-bit programs share, as Windows 7 leaves them.
bool IsExempt(const std::vector<std::string>& names)
{
    if (names.size() < 3) {
        return false;
    }
    constexpr std::u16string_view kShared[] = {u"catroot", u"catroot2", u"driverstore", u"logfiles",
                                               u"spool"};
    const auto folder = FoldCase(Utf16FromAnsi(names[2]));
    if (std::find(std::begin(kShared), std::end(kShared), folder) != std::end(kShared)) {
        return true;
    }
    // drivers counts as shared only with etc under it, so windows\system32\drivers\etc\hosts stays
    // put while windows\system32\drivers\x.sys moves to syswow64.
    return folder == u"drivers" && names.size() >= 4 && NameIs(names[3], u"etc");
}

}  // namespace

void RedirectForWow64(std::vector<std::string>& names)
{
    // The Windows directory is C:\windows in every prefix (see GetWindowsDirectoryA).
    if (names.size() < 2 || !NameIs(names[0], u"windows")) {
        return;
    }
    const bool system32 = NameIs(names[1], u"system32");
    const bool sysnative = NameIs(names[1], u"sysnative");
    if ((!system32 && !sysnative) || !IsWow64Installation()) {
        return;
    }
    if (sysnative) {
        names[1] = "system32";
    } else if (!IsExempt(names)) {
        names[1] = "syswow64";
    }
}
