/*
 * Makes the two locales once, in a temporary folder, and lets ScopedCodePage fall back to that
 * folder when setlocale cannot select the requested locale from the system.
 */
#include "tests/os/TestLocale.h"

#include <clocale>
#include <cstdlib>
#include <string>
#include <utility>

#include "tests/os/TestPrefix.h"

const std::filesystem::path& GeneratedLocaleFolder()
{
    static TemporaryFolder folder;
    // The lambda runs once per process, so localedef is tried at most once. A failure is
    // remembered as the empty path.
    static const std::filesystem::path made = [] {
        for (const auto& [source, charmap] : {std::pair{"zh_CN", "GBK"}, {"tr_TR", "ISO-8859-9"}}) {
            const auto locale = folder.Path() / (std::string(source) + "." + charmap);
            const std::string command = std::string("localedef -i ") + source + " -f " + charmap +
                                        " '" + locale.string() + "'";
            // Any failed localedef gives up on both and returns the empty path.
            if (std::system(command.c_str()) != 0) {
                return std::filesystem::path();
            }
        }
        return folder.Path();
    }();
    return made;
}

ScopedCodePage::ScopedCodePage(const char* locale)
{
    m_selected = std::setlocale(LC_CTYPE, locale) != nullptr;
    if (!m_selected) {
        // Only while the locale loads: LOCPATH hides the system's own locales.
        const ScopedEnvironment path("LOCPATH", GeneratedLocaleFolder().c_str());
        m_selected = std::setlocale(LC_CTYPE, locale) != nullptr;
    }
}

ScopedCodePage::~ScopedCodePage()
{
    // Resets every category, not only LC_CTYPE, whether or not the constructor succeeded.
    std::setlocale(LC_ALL, "C");
}
