#pragma once
#if !defined(QUENMAR_INSIDE_PLATFORM_UI)
#error "platform/ui/private belongs to the dialog layer: include the public headers of platform/ui"
#endif
// The program's arguments, kept from the start for CWinApp::ParseCommandLine. Qt never
// sees them (WinApp.cpp).

#include <string>
#include <vector>

void RememberArguments(int argc, char** argv);
const std::vector<std::string>& RememberedArguments();
