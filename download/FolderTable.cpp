/*
 * Maps a library name to its folder address on the download server: BuildFolderTable fills the key
 * and address arrays once from the base, and GetDownloadUrl matches the name's first byte against
 * those keys to choose a folder.
 */
#include "download/FolderTable.h"

namespace {

constexpr std::size_t kLetters = 26;
// The shared digit folder and the catch-all sit at indexes 26 and 27, straight after the 26 letter
// folders, so both arrays index letters alike.
constexpr std::size_t kDigitFolder = 26;
constexpr std::size_t kOtherFolder = 27;

bool SameLetterIgnoringCase(char a, char b)
{
    const auto lower = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    return lower(a) == lower(b);
}

}  // namespace

void BuildFolderTable(FolderTable& table, const std::string& baseUrl)
{
    for (std::size_t i = 0; i < kLetters; ++i) {
        table.m_strKeys[i] = std::string(1, static_cast<char>('a' + i));
        table.m_strFolderUrls[i] = baseUrl + table.m_strKeys[i] + "/";
    }
    for (std::size_t i = 0; i < 10; ++i) {
        table.m_strKeys[kLetters + i] = std::string(1, static_cast<char>('0' + i));
    }
    table.m_strFolderUrls[kDigitFolder] = baseUrl + "0-9/";
    table.m_strFolderUrls[kOtherFolder] = baseUrl + "others/";
}

std::string GetDownloadUrl(const FolderTable& table, const std::string& name)
{
    const std::string first = name.substr(0, 1);  // a single byte; empty for an empty name

    // Starts at others/, so an empty name, or one whose first byte is neither a letter nor a
    // digit, lands there: "_x.dll" becomes base + "others/_x.dll".
    std::size_t folder = kOtherFolder;
    for (std::size_t i = 0; i < kLetters; ++i) {
        if (first.size() == 1 && table.m_strKeys[i].size() == 1 &&
            SameLetterIgnoringCase(first[0], table.m_strKeys[i][0])) {
            folder = i;
            break;
        }
    }
    if (folder == kOtherFolder) {
        for (std::size_t i = kLetters; i < table.m_strKeys.size(); ++i) {
            if (first == table.m_strKeys[i]) {
                folder = kDigitFolder;
                break;
            }
        }
    }
    return table.m_strFolderUrls[folder] + name;
}
