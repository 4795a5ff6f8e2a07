#include "platform/os/private/StagedCopy.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <utility>

namespace {

// Libraries are loaded straight from where they are copied to.
constexpr mode_t kCopyMode = 0755;

std::atomic<unsigned> g_copiesMade{0};

}  // namespace

StagedCopy::StagedCopy(std::filesystem::path destination) : m_destination(std::move(destination))
{
    // Names are unique within this process; a name that is taken all the same (a copy
    // that died, a process of the same id in another namespace) only costs a retry.
    const std::string stem = ".quenmar-copy-" + std::to_string(::getpid()) + "-";
    do {
        m_path = m_destination.parent_path() / (stem + std::to_string(g_copiesMade++));
        m_file =
            UniqueFd(::open(m_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kCopyMode));
    } while (!m_file && errno == EEXIST);
    m_staged = static_cast<bool>(m_file);
}

StagedCopy::~StagedCopy()
{
    if (m_staged) {
        ::unlink(m_path.c_str());
    }
}

bool StagedCopy::Publish(bool keepExisting)
{
    // Some file systems report a failed write only on close: then the copy is not whole.
    if (!m_file.Close()) {
        return false;
    }
    if (keepExisting) {
        // link() never replaces a name, so of copies that race exactly one gets it. The
        // staged name goes with the destructor.
        return ::link(m_path.c_str(), m_destination.c_str()) == 0;
    }
    if (::rename(m_path.c_str(), m_destination.c_str()) != 0) {
        return false;
    }
    m_staged = false;
    return true;
}
