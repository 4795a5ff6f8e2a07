// Writes a 32-bit Windows program that imports the libraries named on the command line,
// for the scan benchmark: bench_scan_program OUTPUT NAME...

#include <fstream>
#include <string>
#include <vector>

#include "tests/os/TestImportImage.h"

int main(int argc, char** argv)
{
    if (argc < 2) {
        return 2;
    }
    const std::vector<std::string> names(argv + 2, argv + argc);
    std::ofstream(argv[1], std::ios::binary) << MakeImportingImage(names);
    return 0;
}
