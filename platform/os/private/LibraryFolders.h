#pragma once
#if !defined(QUENMAR_INSIDE_PLATFORM_OS)
#error "platform/os/private belongs to the os layer: include the public headers of platform/os"
#endif
// The folders that the loader of one width searches for a library by name, in its order,
// each listed once and looked up case aside.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// What a name resolves to: a file to read, or one of Wine's own libraries, which exist
// and whose imports are Wine's to satisfy.
struct FoundLibrary
{
    std::filesystem::path path;
    bool wineOwn = false;
};

class LibraryFolders
{
public:
    // The program's folder, then the installation's system directory for `wide` images
    // (syswow64 for 32-bit ones in a 64-bit installation), then its Windows directory;
    // Wine's own library folders for that width last.
    LibraryFolders(const std::filesystem::path& programFolder, bool wide);

    // Every folder's file of that name, in the loader's order: it takes the first that is
    // an image of its width. The name is the importer's: ".dll" is added to a name
    // without an extension, as the loader does, and a name holding a path separator is
    // found nowhere.
    std::vector<FoundLibrary> Candidates(std::string_view name) const;

private:
    struct Folder
    {
        std::filesystem::path path;
        std::map<std::u16string, std::string> files;  // folded name to the name on disk
        bool wineOwn = false;
    };

    std::vector<Folder> m_folders;
};

// The loader's form of an imported name for comparison: ".dll" added where it has no
// extension, a trailing dot dropped, case folded.
std::u16string LibraryKey(std::string_view name);
