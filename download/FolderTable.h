#pragma once
// The download server's folders: one per letter, one for digits, one for the rest.

#include <array>
#include <string>

struct FolderTable
{
    std::array<std::string, 36> m_strKeys;        // "a".."z", then "0".."9"
    std::array<std::string, 28> m_strFolderUrls;  // a/..z/, 0-9/, others/
};

void BuildFolderTable(FolderTable& table, const std::string& baseUrl);
std::string GetDownloadUrl(const FolderTable& table, const std::string& name);
