#include "tests/os/TestLocale.h"

#include <clocale>
#include <cstdlib>
#include <string>

#include "tests/os/TestPrefix.h"

const std::filesystem::path& GeneratedLocaleFolder()
{
    static TemporaryFolder folder;
    static const std::filesystem::path made = [] {
        const std::string command =
            "localedef -i zh_CN -f GBK '" + (folder.Path() / "zh_CN.GBK").string() + "'";
        return std::system(command.c_str()) == 0 ? folder.Path() : std::filesystem::path();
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
    std::setlocale(LC_ALL, "C");
}
