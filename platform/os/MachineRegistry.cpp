/*
 * Gives a prefix's parsed system.reg, cached in one shared hive keyed by path, device, inode, size
 * and modification time. A stat that differs in any of these reads the file again. ReadHive reads
 * the size that stat reported in one pass, then reads on if the file grew. Any failure gives an
 * empty RegistryFile. Callers share the returned pointer, so a replaced hive stays alive for those
 * still holding it.
 */
#include "platform/os/private/MachineRegistry.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <new>

#include "platform/os/private/FileDescriptor.h"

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

// In one read of the size found, into memory whose pages are in place: character by
// character, a real hive takes longer to read than to parse. What was written since is
// read on, up to a byte more than a hive may hold, in a string of its own.
std::shared_ptr<const RegistryFile> ReadHive(const std::string& path, off_t size)
{
    try {
        UniqueFd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
        HiveMemory text(static_cast<std::size_t>(size));
        // A size of zero has no memory to check; an open or allocation failure gives an empty
        // hive.
        if (!file || (size > 0 && !text.Data())) {
            return std::make_shared<const RegistryFile>();
        }
        std::size_t done = 0;
        while (done < text.Size()) {
            const ssize_t got = ::read(file.Get(), text.Data() + done, text.Size() - done);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            // A read of zero means the file shrank since stat; Resize keeps only what was read.
            if (got <= 0) {
                break;
            }
            done += static_cast<std::size_t>(got);
        }
        text.Resize(done);
        char more[4096];
        // One probe read; when nothing follows, the buffer goes to Parse as it is, with no copy.
        ssize_t got = ::read(file.Get(), more, sizeof more);
        if (got <= 0) {
            return std::make_shared<const RegistryFile>(RegistryFile::Parse(std::move(text)));
        }
        std::string grown(text.Data(), text.Size());
        // Appending stops once the text passes kLargestText, so it holds at most one 4096-byte
        // read beyond that.
        for (; got > 0 && grown.size() <= RegistryFile::kLargestText;
             got = ::read(file.Get(), more, sizeof more)) {
            grown.append(more, static_cast<std::size_t>(got));
        }
        return std::make_shared<const RegistryFile>(RegistryFile::Parse(std::move(grown)));
    } catch (const std::bad_alloc&) {
        return std::make_shared<const RegistryFile>();
    }
}

}  // namespace

std::shared_ptr<const RegistryFile> MachineRegistry()
{
    return MachineRegistryIn(CurrentPrefix());
}

std::shared_ptr<const RegistryFile> MachineRegistryIn(const std::filesystem::path& prefix)
{
    static std::mutex mutex;
    static FileIdentity cachedIdentity;
    static std::shared_ptr<const RegistryFile> cached;

    struct stat status
    {
    };
    // The size is checked before any read, so a file over kLargestText is never read.
    if (prefix.empty() || stat((prefix / "system.reg").c_str(), &status) != 0 ||
        !S_ISREG(status.st_mode) ||
        static_cast<std::size_t>(status.st_size) > RegistryFile::kLargestText) {
        return std::make_shared<const RegistryFile>();
    }
    FileIdentity identity{(prefix / "system.reg").string(), status.st_dev, status.st_ino,
                          status.st_size, status.st_mtim};

    // Held across ReadHive, so callers that see the same changed file read it once between them.
    const std::lock_guard lock(mutex);
    if (!cached || !(identity == cachedIdentity)) {
        cached = ReadHive(identity.path, identity.size);
        cachedIdentity = std::move(identity);
    }
    return cached;
}
