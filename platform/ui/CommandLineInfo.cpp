/*
 * Keeps the program's arguments, without the program's name, from AfxWinInit, and ParseCommandLine
 * hands them one by one to CCommandLineInfo::ParseParam as flags or plain arguments.
 */
#include "platform/ui/CommandLineInfo.h"

#include <algorithm>
#include <utility>

#include "platform/ui/WinApp.h"
#include "platform/ui/private/CommandLine.h"

namespace {

std::vector<std::string> g_arguments;

}  // namespace

void RememberArguments(int argc, char** argv)
{
    // std::min keeps argc 0 safe: the range is then empty. With argc 3, argv[1] and argv[2] are
    // kept.
    g_arguments.assign(argv + std::min(argc, 1), argv + argc);
}

const std::vector<std::string>& RememberedArguments()
{
    return g_arguments;
}

void AfxWinInit(int argc, char** argv)
{
    RememberArguments(argc, argv);
}

void CCommandLineInfo::ParseParam(const char* param, bool flag, bool)
{
    // Only the first argument that is not a flag is taken; later ones are ignored.
    if (!flag && m_strFileName.empty()) {
        m_strFileName = param;
    }
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info)
{
    const auto& arguments = RememberedArguments();
    // What is handed over, `--` aside: after it nothing is a flag.
    std::vector<std::pair<const char*, bool>> params;
    bool flagsEnded = false;
    for (const std::string& argument : arguments) {
        if (!flagsEnded && argument == "--") {
            flagsEnded = true;
            continue;
        }
        const bool flag = !flagsEnded && argument.starts_with('-');
        // "-v" is handed over as "v" with flag true. The pointer is into a string in g_arguments,
        // so it stays valid only while the arguments are not remembered again.
        params.emplace_back(argument.c_str() + (flag ? 1 : 0), flag);
    }
    for (std::size_t i = 0; i < params.size(); ++i) {
        // last is true only for the final entry of params; a "--" is never counted.
        info.ParseParam(params[i].first, params[i].second, i + 1 == params.size());
    }
}
