#pragma once
// The Windows installation that the program works in is made, when it is missing, once, as
// the program starts, never while a path is being looked up: by Wine (`wineboot -i`) where
// Wine is installed, which takes seconds to a minute, else as a minimal installation of
// our own (64-bit Windows 7 SP1 with Internet Explorer 8).

#include <optional>
#include <string>

// The folder of the installation that Wine is about to make, for a program with windows
// to show why it waits. None when the installation is there or is made without Wine.
std::optional<std::string> InstallationThatWineMakes();

// Makes the current installation when it is missing, saying so on standard error; when
// Wine fails, says why and what the program does instead. One making at a time, among
// programs too; one killed half-way leaves nothing that a later start takes for an
// installation. Returns within a few minutes whatever Wine does.
void MakeMissingInstallation();
