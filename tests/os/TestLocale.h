#pragma once
// Code pages for tests: the process's LC_CTYPE set for as long as an object lives.

#include <filesystem>

// A folder holding zh_CN.GBK and tr_TR.ISO-8859-9, made with localedef from Debian's locale
// sources the first time it is asked for (the system has the sources, not the locales).
// GBK is a double-byte code page whose trailing bytes include '\' and '|'; the Turkish
// 8-bit one lowers 'I' to a dotless i (0xFD) and raises 'i' to a dotted I (0xDD). Empty
// when they cannot be made.
const std::filesystem::path& GeneratedLocaleFolder();

// Sets the code page to that of `locale` (LC_CTYPE), looked up among the generated
// locales first; back to the C locale when the object goes.
class ScopedCodePage
{
public:
    explicit ScopedCodePage(const char* locale);
    ~ScopedCodePage();
    ScopedCodePage(const ScopedCodePage&) = delete;
    ScopedCodePage& operator=(const ScopedCodePage&) = delete;

    bool Selected() const { return m_selected; }

private:
    bool m_selected = false;
};
