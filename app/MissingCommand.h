#pragma once
// `Quenmar --missing PROGRAM`: the missing libraries of a program, on standard output,
// without a window, so that it runs where no display is.

// Whether the arguments ask for it.
bool IsMissingCommand(int argc, char** argv);

// Prints each missing name with its chain, one a line. Exit code 0 when none is missing,
// 1 when some are, 2 when the file cannot be read or is no Windows image (said on
// standard error).
int RunMissingCommand(int argc, char** argv);
