// A program that does what the program's start does with the Windows installation, for
// tests of several starts at once.

#include "platform/os/InstallationMaking.h"

int main()
{
    MakeMissingInstallation();
    return 0;
}
