#pragma once
// `quenmar --missing PROGRAM`: the missing libraries of a program, on standard output,
// without a window, so that it runs where no display is.

#include <string>

// Prints each missing name with its chain, one a line. Exit code 0 when none is missing,
// 1 when some are, 2 when the file cannot be read or is no Windows image (said on
// standard error).
int RunMissingCommand(const std::string& program);
