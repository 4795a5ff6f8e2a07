/*
 * Derives the staged file's name from a download address, and checks that a name cannot step
 * outside the folder it is joined to.
 */
#include "download/FileName.h"

#include <algorithm>

#include "platform/os/CodePage.h"

std::string FileNameOfUrl(const std::string& url)
{
    const auto slash = url.rfind('/');
    return slash == std::string::npos ? url : url.substr(slash + 1);
}

bool IsPlainFileName(const std::string& name)
{
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    // Compared as characters: in a double-byte code page a trailing byte may equal '\'.
    const std::u16string characters = Utf16FromAnsi(name);
    return std::none_of(characters.begin(), characters.end(), [](char16_t c) {
        return c < 0x20 || c == 0x7F ||
               std::u16string_view(u"\\/:<>\"|?*").find(c) != std::u16string_view::npos;
    });
}
