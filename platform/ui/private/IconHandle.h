#pragma once
#if !defined(QUENMAR_INSIDE_PLATFORM_UI)
#error "platform/ui/private belongs to the dialog layer: include the public headers of platform/ui"
#endif
// What an HICON stands for: an icon group rendered at each of its sizes.

#include <QIcon>

#include "platform/ui/Types.h"

struct IconHandle
{
    QIcon icon;
};

// The icon group with this id, made once and kept for the life of the process; null
// when the program has no such group.
HICON IconFromGroup(int iconGroupId);
