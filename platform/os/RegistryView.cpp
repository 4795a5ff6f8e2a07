/*
 * Maps a registry path to the key that a 32-bit program sees under Software. Matching runs on a
 * case-folded copy against lowercase tables, while the result is cut from the caller's path at the
 * same lengths, so its casing stays. Paths outside Software, those already in Wow6432Node, and
 * those at or below a shared key come back unchanged. Below Classes, only the listed subkeys move
 * into Classes\Wow6432Node; everywhere else, Wow6432Node goes right after Software.
 */
#include "platform/os/private/RegistryView.h"

#include <algorithm>

#include "platform/os/CodePage.h"

namespace {

constexpr char16_t kSeparator = u'\\';
constexpr std::u16string_view kWow6432Node = u"Wow6432Node";
constexpr std::u16string_view kClasses = u"classes";

// Keys below Software that are one key for both views in Windows 7, folded.
constexpr std::u16string_view kShared[] = {
    u"clients",
    u"microsoft\\com3",
    u"microsoft\\cryptography\\calais\\current",
    u"microsoft\\cryptography\\calais\\readers",
    u"microsoft\\cryptography\\services",
    u"microsoft\\ctf\\systemshared",
    u"microsoft\\ctf\\tip",
    u"microsoft\\dfs",
    u"microsoft\\driver signing",
    u"microsoft\\enterprisecertificates",
    u"microsoft\\eventsystem",
    u"microsoft\\msmq",
    u"microsoft\\non-driver signing",
    u"microsoft\\notepad\\defaultfonts",
    u"microsoft\\ole",
    u"microsoft\\ras",
    u"microsoft\\rpc",
    u"microsoft\\shared tools\\msinfo",
    u"microsoft\\systemcertificates",
    u"microsoft\\termservlicensing",
    u"microsoft\\transaction server",
    u"microsoft\\windows\\currentversion\\app paths",
    u"microsoft\\windows\\currentversion\\control panel\\cursors\\schemes",
    u"microsoft\\windows\\currentversion\\explorer\\autoplayhandlers",
    u"microsoft\\windows\\currentversion\\explorer\\driveicons",
    u"microsoft\\windows\\currentversion\\explorer\\kindmap",
    u"microsoft\\windows\\currentversion\\group policy",
    u"microsoft\\windows\\currentversion\\policies",
    u"microsoft\\windows\\currentversion\\previewhandlers",
    u"microsoft\\windows\\currentversion\\telephony",
    u"microsoft\\windows nt\\currentversion\\console",
    u"microsoft\\windows nt\\currentversion\\fontdpi",
    u"microsoft\\windows nt\\currentversion\\fontlink",
    u"microsoft\\windows nt\\currentversion\\fontmapper",
    u"microsoft\\windows nt\\currentversion\\fonts",
    u"microsoft\\windows nt\\currentversion\\fontsubstitutes",
    u"microsoft\\windows nt\\currentversion\\gre_initialize",
    u"microsoft\\windows nt\\currentversion\\image file execution options",
    u"microsoft\\windows nt\\currentversion\\languagepack",
    u"microsoft\\windows nt\\currentversion\\networkcards",
    u"microsoft\\windows nt\\currentversion\\perflib",
    u"microsoft\\windows nt\\currentversion\\ports",
    u"microsoft\\windows nt\\currentversion\\print",
    u"microsoft\\windows nt\\currentversion\\profilelist",
    u"microsoft\\windows nt\\currentversion\\time zones",
    u"policies",
    u"registeredapplications",
};

// Below Software\Classes, the COM registrations that each view has of its own, in
// Classes\Wow6432Node; the rest of Classes is shared.
constexpr std::u16string_view kClassesOfTheirOwn[] = {
    u"clsid", u"directshow", u"interface", u"media type", u"mediafoundation",
};

// The boundary check stops a key from matching a longer name: "microsoft\\ole" matches
// "microsoft\\ole" and "microsoft\\ole\\x" but not "microsoft\\olex".
bool IsAtOrBelow(std::u16string_view folded, std::u16string_view key)
{
    return folded.starts_with(key) &&
           (folded.size() == key.size() || folded[key.size()] == kSeparator);
}

std::u16string_view FirstName(std::u16string_view path)
{
    // With no separator, find gives npos and the whole path is the first name.
    return path.substr(0, path.find(kSeparator));
}

// `path` with Wow6432Node put after its first `length` characters.
std::u16string WithNodeAfter(std::u16string_view path, std::size_t length)
{
    std::u16string result(path.substr(0, length));
    result.push_back(kSeparator);
    result.append(kWow6432Node);
    result.append(path.substr(length));
    return result;
}

}  // namespace

std::u16string PathIn32BitView(std::u16string_view path)
{
    const std::u16string folded = FoldCase(path);
    const std::u16string_view software = FirstName(folded);
    // Only the first name decides: "System\\Setup" and "SoftwareX" come back as given.
    if (software != u"software") {
        return std::u16string(path);
    }
    if (folded.size() == software.size()) {
        // "Software" alone becomes "Software\\Wow6432Node".
        return WithNodeAfter(path, software.size());
    }
    // The path is longer than its first name, so a separator stands right after "software"; the +1
    // skips it.
    const std::u16string_view below = std::u16string_view(folded).substr(software.size() + 1);
    if (IsAtOrBelow(below, u"wow6432node")) {
        return std::u16string(path);
    }
    if (IsAtOrBelow(below, kClasses)) {
        // std::min keeps "classes" alone in range: inClasses is then empty, its first name matches
        // no entry, and Classes itself stays shared.
        const auto inClasses = below.substr(std::min(below.size(), kClasses.size() + 1));
        const auto own = std::find(std::begin(kClassesOfTheirOwn), std::end(kClassesOfTheirOwn),
                                   FirstName(inClasses));
        // 8 + 1 + 7 = 16, the end of "software\\classes": "Software\\Classes\\CLSID\\{x}" becomes
        // "Software\\Classes\\Wow6432Node\\CLSID\\{x}".
        const std::size_t classesEnd = software.size() + 1 + kClasses.size();
        return own == std::end(kClassesOfTheirOwn) ? std::u16string(path)
                                                   : WithNodeAfter(path, classesEnd);
    }
    // A key counts as shared when it lies at or below any entry; "Software\\Vendor\\App" matches
    // none and becomes "Software\\Wow6432Node\\Vendor\\App".
    const bool shared =
        std::any_of(std::begin(kShared), std::end(kShared),
                    [&](std::u16string_view key) { return IsAtOrBelow(below, key); });
    return shared ? std::u16string(path) : WithNodeAfter(path, software.size());
}
