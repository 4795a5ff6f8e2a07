#pragma once
// Where the user's settings files go, by the XDG base directory rules.

#include <filesystem>

// XDG_CONFIG_HOME when it is an absolute path; otherwise .config in the user's home (HOME,
// or else the user's passwd entry). Empty when there is neither. Each program keeps its
// files in a folder of its own under it.
std::filesystem::path UserConfigFolder();
