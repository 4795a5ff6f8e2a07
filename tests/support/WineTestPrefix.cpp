#include "tests/support/WineTestPrefix.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/os/WindowsImage.h"
#include "tests/support/TemporaryFolder.h"

namespace fs = std::filesystem;

namespace {

std::string Quoted(const fs::path& path)
{
    std::string quoted = "'";
    for (const char c : path.string()) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

void Run(const std::string& command)
{
    if (std::system(command.c_str()) != 0) {
        throw std::runtime_error("failed: " + command);
    }
}

// Wine's version, as `wine --version` says it: a prefix that another version set up would
// be set up again in place on first use, through the links, into the shared prefix.
std::string WineVersion()
{
    FILE* pipe = popen("wine --version 2>/dev/null", "r");
    if (!pipe) {
        throw std::runtime_error("cannot run wine --version");
    }
    std::array<char, 128> text{};
    const bool read = std::fgets(text.data(), text.size(), pipe) != nullptr;
    pclose(pipe);
    std::string version = read ? text.data() : "";
    // As a name of a folder: "wine-8.0 (Debian 8.0~repack-4)" becomes
    // "wine-8.0_Debian_8.0_repack-4".
    std::string name;
    for (const char c : version) {
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-') {
            name += c;
        } else if (!name.empty() && name.back() != '_') {
            name += '_';
        }
    }
    while (!name.empty() && name.back() == '_') {
        name.pop_back();
    }
    if (name.empty()) {
        throw std::runtime_error("Wine is part of the test stack: wine --version said nothing");
    }
    return name;
}

// What Wine needs in the environment: no menu entries on the user's desktop, no chatter.
std::string WineEnvironment(const fs::path& prefix)
{
    return "WINEPREFIX=" + Quoted(prefix) +
           " WINEDEBUG=-all WINEDLLOVERRIDES=winemenubuilder.exe=d ";
}

// The shared prefix of that width, made by wineboot the first time it is asked for.
fs::path SharedPrefix(WineArch arch)
{
    const fs::path folder = QUENMAR_WINE_PREFIXES_DIR;
    fs::create_directories(folder);
    const std::string width = arch == WineArch::win64 ? "win64" : "win32";
    const fs::path prefix = folder / (WineVersion() + "-" + width);

    const int lock =
        ::open((folder / (width + ".lock")).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lock < 0 || ::flock(lock, LOCK_EX) != 0) {
        throw std::runtime_error("cannot lock " + folder.string());
    }
    std::error_code error;
    if (!fs::exists(prefix, error)) {
        // Made aside and renamed into place whole: a test that is killed meanwhile leaves
        // no half prefix for the next one.
        const fs::path scratch = MakeUniqueFolder(folder, width + ".making");
        const fs::path made = scratch / "prefix";
        Run(WineEnvironment(made) + "WINEARCH=" + width + " wine wineboot -i >" +
            Quoted(scratch / "wineboot.log") + " 2>&1 && " + WineEnvironment(made) +
            "wineserver -w");
        fs::rename(made, prefix);
        fs::remove_all(scratch, error);
    }
    ::close(lock);
    return prefix;
}

bool IsWindowsImage(const fs::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    std::string head(4096, '\0');
    stream.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(stream.gcount()));
    return LooksLikeWindowsImage(head);
}

void CopyPrefix(const fs::path& from, const fs::path& to)
{
    for (const auto& entry : fs::recursive_directory_iterator(from)) {
        const fs::path target = to / entry.path().lexically_relative(from);
        if (entry.is_symlink()) {
            fs::create_symlink(fs::read_symlink(entry.path()), target);
        } else if (entry.is_directory()) {
            fs::create_directory(target);
        } else if (IsWindowsImage(entry.path())) {
            fs::create_hard_link(entry.path(), target);
        } else {
            fs::copy_file(entry.path(), target);
        }
    }
}

fs::path MakeCopy(WineArch arch)
{
    const fs::path shared = SharedPrefix(arch);
    // Beside the shared prefix: hard links need the same file system.
    const fs::path copy = MakeUniqueFolder(shared.parent_path(), "copy");
    try {
        CopyPrefix(shared, copy);
    } catch (...) {
        std::error_code error;
        fs::remove_all(copy, error);
        throw;
    }
    return copy;
}

}  // namespace

WineTestPrefix::WineTestPrefix(WineArch arch)
    : m_arch(arch), m_path(MakeCopy(arch)), m_winePrefix("WINEPREFIX", m_path.c_str())
{
}

WineTestPrefix::~WineTestPrefix()
{
    // A wineserver stays about three seconds after the last Wine program of its prefix, and
    // saves the registry into the prefix when it goes.
    const std::string wineserver = WineEnvironment(m_path) + "wineserver ";
    [[maybe_unused]] const int ended = std::system(
        (wineserver + "-k >/dev/null 2>&1; " + wineserver + "-w >/dev/null 2>&1").c_str());
    std::error_code error;
    fs::remove_all(m_path, error);
}

std::filesystem::path WineTestPrefix::LibraryFolder() const
{
    return m_path / "drive_c/windows" / (m_arch == WineArch::win64 ? "syswow64" : "system32");
}
