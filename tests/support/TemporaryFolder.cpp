/*
 * Makes uniquely named folders with mkdtemp. TemporaryFolder makes one under the system temporary
 * folder and removes it, with everything in it, when destroyed.
 */
#include "tests/support/TemporaryFolder.h"

#include <stdlib.h>

#include <stdexcept>

std::filesystem::path MakeUniqueFolder(const std::filesystem::path& parent,
                                       const std::string& prefix)
{
    std::string pattern = (parent / (prefix + "-XXXXXX")).string();
    // mkdtemp replaces the six X's in the buffer itself, which then holds the new folder's path.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a folder " + prefix + "-* in " + parent.string());
    }
    return pattern;
}

TemporaryFolder::TemporaryFolder(const std::string& prefix)
    : m_path(MakeUniqueFolder(std::filesystem::temp_directory_path(), prefix))
{
}

TemporaryFolder::~TemporaryFolder()
{
    // The error_code overload keeps a failed removal from throwing in the destructor.
    std::error_code error;
    std::filesystem::remove_all(m_path, error);
}
