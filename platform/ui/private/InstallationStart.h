#pragma once
#if !defined(QUENMAR_INSIDE_PLATFORM_UI)
#error "platform/ui/private belongs to the dialog layer: include the public headers of platform/ui"
#endif
// The Windows installation made, when it is missing, as the program starts: before any
// window of the program can read it, and with a window that says why the start waits.

#include <memory>

#include "platform/ui/private/BusyWindow.h"

// Returns once the installation is there or its making has failed. The busy window, when
// Wine made the installation, stays until the program's next window shows or it is let go.
std::unique_ptr<BusyWindow> MakeInstallationAtStart();
