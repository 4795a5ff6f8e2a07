#include "platform/os/private/MachineRegistry.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <mutex>
#include <new>

#include "platform/os/private/Prefix.h"

namespace {

struct FileIdentity
{
    std::string path;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};

    bool operator==(const FileIdentity& other) const
    {
        return path == other.path && device == other.device && inode == other.inode &&
               size == other.size && modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec;
    }
};

// In one read of the size found: character by character, a real hive takes longer to read
// than to parse. What was written since is read on, up to a byte more than a hive may hold.
std::shared_ptr<const RegistryFile> ReadHive(const std::string& path, off_t size)
{
    try {
        std::ifstream file(path, std::ios::binary);
        std::string text(static_cast<std::size_t>(size), '\0');
        file.read(text.data(), size);
        text.resize(static_cast<std::size_t>(file.gcount()));
        for (std::istreambuf_iterator<char> rest(file), end;
             rest != end && text.size() <= RegistryFile::kLargestText; ++rest) {
            text.push_back(*rest);
        }
        return std::make_shared<const RegistryFile>(RegistryFile::Parse(std::move(text)));
    } catch (const std::bad_alloc&) {
        return std::make_shared<const RegistryFile>();
    }
}

}  // namespace

std::shared_ptr<const RegistryFile> MachineRegistry()
{
    static std::mutex mutex;
    static FileIdentity cachedIdentity;
    static std::shared_ptr<const RegistryFile> cached;

    const auto prefix = CurrentPrefix();
    struct stat status
    {
    };
    if (prefix.empty() || stat((prefix / "system.reg").c_str(), &status) != 0 ||
        !S_ISREG(status.st_mode) ||
        static_cast<std::size_t>(status.st_size) > RegistryFile::kLargestText) {
        return std::make_shared<const RegistryFile>();
    }
    FileIdentity identity{(prefix / "system.reg").string(), status.st_dev, status.st_ino,
                          status.st_size, status.st_mtim};

    const std::lock_guard lock(mutex);
    if (!cached || !(identity == cachedIdentity)) {
        cached = ReadHive(identity.path, identity.size);
        cachedIdentity = std::move(identity);
    }
    return cached;
}
