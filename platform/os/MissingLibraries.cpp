#include "platform/os/MissingLibraries.h"

#include <deque>
#include <set>
#include <utility>
#include <variant>

#include "platform/os/PathMapping.h"
#include "platform/os/private/ApiSets.h"
#include "platform/os/private/ImageFile.h"
#include "platform/os/private/ImageReader.h"
#include "platform/os/private/LibraryFolders.h"

namespace {

constexpr std::size_t kNoParent = static_cast<std::size_t>(-1);

// What Wine writes at 0x40, where a real image has its DOS stub, into the files that
// stand for its own libraries in the installation.
bool IsWineOwnImage(std::string_view bytes)
{
    const std::string_view stub = bytes.substr(std::min<std::size_t>(0x40, bytes.size()));
    return stub.starts_with("Wine builtin DLL") || stub.starts_with("Wine placeholder DLL");
}

bool IsWide(const image::Image& image)
{
    return image.optionalMagic == image::kPe32Plus;
}

// A library that the scan reads: where it sits in the chains, and what it imports.
struct ScannedLibrary
{
    std::string name;
    std::size_t importer = kNoParent;
    bool delayLoaded = false;
    std::vector<std::string> imports;
    std::vector<std::string> delayImports;
};

// The image a name resolves to, none for one of Wine's own or a file that stands there
// but cannot be read (a link is never followed); missing when no candidate is an image
// of the program's width, which the loader passes over.
struct Resolution
{
    bool missing = false;
    std::optional<image::Image> image;
    bool outOfBudget = false;  // the file would pass what is left of kMostBytesRead
};

// The API sets that the installation's schema gives a library, read from the first
// apisetschema.dll of the program's width that holds one.
std::set<std::string> ApiSetsOf(const LibraryFolders& folders)
{
    for (const auto& candidate : folders.Candidates("apisetschema.dll")) {
        const auto bytes = ReadImageFile(candidate.path);
        if (const auto* file = std::get_if<std::string>(&bytes)) {
            auto names = ApiSetsWithHost(image::SectionNamed(*file, ".apiset"));
            if (!names.empty()) {
                return names;
            }
        }
    }
    return {};
}

Resolution Resolve(const LibraryFolders& folders, std::string_view name, bool wide,
                   uint64_t& bytesLeft)
{
    for (const auto& candidate : folders.Candidates(name)) {
        if (candidate.wineOwn) {
            return {};
        }
        auto bytes = ReadImageFile(candidate.path);
        if (const DWORD* error = std::get_if<DWORD>(&bytes)) {
            if (*error == ERROR_ACCESS_DENIED) {
                return {};
            }
            continue;
        }
        const auto& file = std::get<std::string>(bytes);
        if (file.size() > bytesLeft) {
            return {false, std::nullopt, true};
        }
        bytesLeft -= file.size();
        if (IsWineOwnImage(file)) {
            return {};
        }
        auto image = image::ReadImage(file);
        if (image && IsWide(*image) == wide) {
            return {false, std::move(image)};
        }
    }
    return {true, std::nullopt};
}

class Scan
{
public:
    Scan(const std::filesystem::path& program, image::Image image)
        : m_folders(program.parent_path(), IsWide(image)), m_wide(IsWide(image))
    {
        m_seen.insert(LibraryKey(program.filename().string()));
        m_namesHeld = image.imports.size() + image.delayImports.size();
        m_libraries.push_back({program.filename().string(), kNoParent, false,
                               std::move(image.imports), std::move(image.delayImports)});
        m_needed.push_back(0);
    }

    LibraryScan Run()
    {
        // What the program cannot start without comes first: the delay-load tables of
        // those libraries wait until every library of theirs has been met.
        std::vector<std::pair<std::string, std::size_t>> deferred;
        while (!m_needed.empty()) {
            const std::size_t at = m_needed.front();
            m_needed.pop_front();
            for (const auto& name : m_libraries[at].imports) {
                Visit(name, at, false);
            }
            for (const auto& name : m_libraries[at].delayImports) {
                deferred.emplace_back(name, at);
            }
        }
        for (const auto& [name, importer] : deferred) {
            Visit(name, importer, true);
        }
        while (!m_mayBeNeeded.empty()) {
            const std::size_t at = m_mayBeNeeded.front();
            m_mayBeNeeded.pop_front();
            for (const auto* names : {&m_libraries[at].imports, &m_libraries[at].delayImports}) {
                for (const auto& name : *names) {
                    Visit(name, at, true);
                }
            }
        }
        return std::move(m_result);
    }

private:
    void Visit(const std::string& name, std::size_t importer, bool delayLoaded)
    {
        if (!m_seen.insert(LibraryKey(name)).second) {
            return;
        }
        if (m_libraries.size() >= kMostScannedLibraries) {
            m_result.cut = true;
            return;
        }
        if (IsApiSetName(name) && HasHost(name)) {
            return;
        }
        auto resolution = Resolve(m_folders, name, m_wide, m_bytesLeft);
        if (resolution.outOfBudget) {
            m_result.cut = true;
            return;
        }
        if (resolution.missing) {
            if (m_result.missing.size() == kMostMissingLibraries) {
                m_result.cut = true;
                return;
            }
            auto chain = ChainTo(importer);
            chain.push_back(name);
            m_result.missing.push_back({name, Shortened(std::move(chain)), delayLoaded});
            return;
        }
        if (!resolution.image) {
            return;
        }
        const std::size_t names =
            resolution.image->imports.size() + resolution.image->delayImports.size();
        if (names > kMostHeldNames - m_namesHeld) {
            m_result.cut = true;
            return;
        }
        m_namesHeld += names;
        m_libraries.push_back({name, importer, delayLoaded, std::move(resolution.image->imports),
                               std::move(resolution.image->delayImports)});
        (delayLoaded ? m_mayBeNeeded : m_needed).push_back(m_libraries.size() - 1);
    }

    // Read at the first API set met: most programs name none.
    bool HasHost(std::string_view apiSet)
    {
        if (!m_apiSets) {
            m_apiSets = ApiSetsOf(m_folders);
        }
        return m_apiSets->contains(ApiSetKey(apiSet));
    }

    std::vector<std::string> ChainTo(std::size_t library) const
    {
        std::deque<std::string> chain;
        for (std::size_t at = library; at != kNoParent; at = m_libraries[at].importer) {
            chain.push_front(m_libraries[at].name);
        }
        return {chain.begin(), chain.end()};
    }

    // The ends of a chain past kLongestChain, and "..." between them.
    static std::vector<std::string> Shortened(std::vector<std::string> chain)
    {
        if (chain.size() <= kLongestChain) {
            return chain;
        }
        const std::size_t head = kLongestChain / 2;
        const std::size_t tail = kLongestChain - head - 1;
        chain[head] = "...";
        chain.erase(chain.begin() + static_cast<std::ptrdiff_t>(head) + 1,
                    chain.end() - static_cast<std::ptrdiff_t>(tail));
        return chain;
    }

    LibraryFolders m_folders;
    bool m_wide;
    std::size_t m_namesHeld = 0;
    uint64_t m_bytesLeft = kMostBytesRead;
    std::vector<ScannedLibrary> m_libraries;
    std::set<std::u16string> m_seen;
    std::deque<std::size_t> m_needed;
    std::deque<std::size_t> m_mayBeNeeded;
    std::optional<std::set<std::string>> m_apiSets;
    LibraryScan m_result;
};

// The program's image, read from its file; the file's bytes go before its libraries are
// read.
std::variant<image::Image, LibraryScanOutcome> ReadProgram(const std::filesystem::path& program)
{
    const auto bytes = ReadImageFile(program);
    if (const DWORD* error = std::get_if<DWORD>(&bytes)) {
        return *error == ERROR_BAD_EXE_FORMAT ? LibraryScanOutcome::notAnImage
                                              : LibraryScanOutcome::unreadable;
    }
    auto image = image::ReadImage(std::get<std::string>(bytes));
    if (!image) {
        return LibraryScanOutcome::notAnImage;
    }
    return std::move(*image);
}

}  // namespace

LibraryScan ScanMissingLibraries(std::string_view path)
{
    const auto program = UnixPathOf(path);
    if (!program) {
        return {LibraryScanOutcome::unreadable, {}, false};
    }
    auto image = ReadProgram(*program);
    if (const auto* outcome = std::get_if<LibraryScanOutcome>(&image)) {
        return {*outcome, {}, false};
    }
    return Scan(*program, std::move(std::get<image::Image>(image))).Run();
}

std::string ChainText(const MissingLibrary& library, std::size_t longest)
{
    constexpr std::string_view kArrow = " -> ";
    std::string whole;
    for (const auto& name : library.chain) {
        whole += whole.empty() ? "" : kArrow;
        whole += name;
    }
    if (whole.size() <= longest || library.chain.size() < 3) {
        return whole;
    }
    // The program and the missing name say the most; the libraries between go first.
    return library.chain.front() + std::string(kArrow) + "..." + std::string(kArrow) +
           library.chain.back();
}
