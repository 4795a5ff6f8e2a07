#pragma once
// Folders of the tests' own under the system's temporary folder.

#include <filesystem>
#include <string>

// Makes a new folder named `prefix` and six random characters inside `parent`; throws
// std::runtime_error when it cannot. The folder stays: it is for what outlives a test.
std::filesystem::path MakeUniqueFolder(const std::filesystem::path& parent,
                                       const std::string& prefix);

// A fresh empty folder under the system's temporary folder, removed with the object.
class TemporaryFolder
{
public:
    explicit TemporaryFolder(const std::string& prefix = "quenmar-test");
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};
