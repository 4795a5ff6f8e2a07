#include "platform/os/private/NewFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string>
#include <utility>

namespace {

// A name in the destination's folder that no one else is likely to take; a taken one
// only costs a retry.
std::filesystem::path FreshName(const std::filesystem::path& destination)
{
    static thread_local std::mt19937_64 random(std::random_device{}());
    return destination.parent_path() / (".quenmar-new-" + std::to_string(random()));
}

// File systems without O_TMPFILE say so in one of these ways.
bool TmpFileUnsupported(int error)
{
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

}  // namespace

NewFile::NewFile(std::filesystem::path destination, mode_t mode, bool durable)
    : m_destination(std::move(destination)), m_durable(durable)
{
    const std::filesystem::path folder = m_destination.parent_path();
    m_file = UniqueFd(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
    if (m_file || !TmpFileUnsupported(errno)) {
        return;
    }
    // There the file needs a name of its own while it is written, and loses it with this
    // object; only a crash leaves it.
    do {
        m_namedPath = FreshName(m_destination);
        m_file = UniqueFd(::open(m_namedPath.c_str(),
                                 O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
    } while (!m_file && errno == EEXIST);
    if (!m_file) {
        m_namedPath.clear();
    }
}

NewFile::~NewFile()
{
    if (!m_namedPath.empty()) {
        ::unlink(m_namedPath.c_str());
    }
}

bool NewFile::Publish(bool keepExisting)
{
    // A durable file's bytes reach the disk before its name does, so that not even a
    // power failure leaves the name on a file that is not whole.
    if (!m_file || (m_durable && ::fsync(m_file.Get()) != 0)) {
        return false;
    }
    if (keepExisting) {
        const bool linked = LinkAs(m_destination);
        const int linkError = errno;
        if (!m_file.Close() && linked) {
            return false;
        }
        errno = linkError;
        return linked;
    }
    return ReplaceDestination();
}

// link() never replaces a name and never follows a link at the new name: of copies that
// race, exactly one gets it.
bool NewFile::LinkAs(const std::filesystem::path& name) const
{
    if (!m_namedPath.empty()) {
        return ::link(m_namedPath.c_str(), name.c_str()) == 0;
    }
    const std::string self = "/proc/self/fd/" + std::to_string(m_file.Get());
    return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

// The file gets a name of its own first and is closed under it, so that a write error
// that the system reports only on closing keeps it from the destination's name. Then
// rename() takes that name's place: a link's place, never what a link points at, so a
// link planted after the check is replaced, harmlessly.
bool NewFile::ReplaceDestination()
{
    std::filesystem::path named = m_namedPath;
    if (named.empty()) {
        bool linked;
        do {
            named = FreshName(m_destination);
            linked = LinkAs(named);
        } while (!linked && errno == EEXIST);
        if (!linked) {
            return false;
        }
    }
    m_namedPath.clear();
    struct stat standing = {};
    bool published = m_file.Close();
    if (published && ::lstat(m_destination.c_str(), &standing) == 0 && !S_ISREG(standing.st_mode)) {
        errno = S_ISLNK(standing.st_mode) ? ELOOP : EISDIR;
        published = false;
    }
    published = published && ::rename(named.c_str(), m_destination.c_str()) == 0;
    if (!published) {
        const int error = errno;
        ::unlink(named.c_str());
        errno = error;
    }
    return published;
}
