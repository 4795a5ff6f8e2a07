#include "platform/os/AppName.h"

#include <filesystem>

namespace {

// The program file's name without its extension, as the framework names an application.
std::string ProgramName()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : program.stem().string();
}

std::string& Name()
{
    static std::string name = ProgramName();
    return name;
}

}  // namespace

const std::string& AfxGetAppName()
{
    return Name();
}

void AfxSetAppName(std::string name)
{
    Name() = std::move(name);
}
