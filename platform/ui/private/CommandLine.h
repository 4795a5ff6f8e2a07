#pragma once
#if !defined(QUENMAR_INSIDE_PLATFORM_UI)
#error "platform/ui/private belongs to the dialog layer: include the public headers of platform/ui"
#endif
// The program's arguments, kept from the start for CWinApp::ParseCommandLine, once Qt
// has taken its own out of them.

#include <string>
#include <vector>

void RememberArguments(int argc, char** argv);
const std::vector<std::string>& RememberedArguments();
