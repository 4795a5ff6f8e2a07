#pragma once
#if !defined(QUENMAR_INSIDE_PLATFORM_UI)
#error "platform/ui/private belongs to the dialog layer: include the public headers of platform/ui"
#endif
// What an HDROP stands for: the dropped files' Windows paths. The window that takes the
// drop owns it for as long as the handler runs, so a handler that never calls DragFinish
// leaks nothing.

#include <string>
#include <vector>

struct DropFiles
{
    std::vector<std::string> paths;
};
