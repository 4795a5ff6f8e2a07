#pragma once
// The answers to a command line that need no window, on standard output and standard
// error, so that they come where no display is.

#include <optional>

#include "app/QuenmarCommandLine.h"

// Answers what needs no window and returns the exit code: 0 after the usage or the
// version; 2 after a misuse, said in one line on standard error; RunMissingCommand's for
// --missing. None when the command line asks for the window.
std::optional<int> AnswerWithoutWindow(const CQuenmarCommandLineInfo& command);
