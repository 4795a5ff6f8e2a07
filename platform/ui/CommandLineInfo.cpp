#include "platform/ui/CommandLineInfo.h"

#include <algorithm>

#include "platform/ui/WinApp.h"
#include "platform/ui/private/CommandLine.h"

namespace {

std::vector<std::string> g_arguments;

}  // namespace

void RememberArguments(int argc, char** argv)
{
    g_arguments.assign(argv + std::min(argc, 1), argv + argc);
}

const std::vector<std::string>& RememberedArguments()
{
    return g_arguments;
}

void CCommandLineInfo::ParseParam(const char* param, bool flag, bool)
{
    if (!flag && m_strFileName.empty()) {
        m_strFileName = param;
    }
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info)
{
    const auto& arguments = RememberedArguments();
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const bool flag = arguments[i].starts_with('-');
        info.ParseParam(arguments[i].c_str() + (flag ? 1 : 0), flag, i + 1 == arguments.size());
    }
}
