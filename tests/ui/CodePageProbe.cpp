// A program with the framework's entry that prints the code page it runs in, and how it
// upper-cases "été" there.

#include <langinfo.h>

#include <cstdio>

#include "platform/os/CodePage.h"
#include "platform/ui/WinApp.h"

namespace {

class CodePageProbe : public CWinApp
{
public:
    bool InitInstance() override
    {
        std::printf("%s %s\n", nl_langinfo(CODESET), UpperCaseCp("\xc3\xa9t\xc3\xa9").c_str());
        return false;
    }
} probeApp;

}  // namespace

int main(int argc, char** argv)
{
    return AfxWinMain(argc, argv);
}
