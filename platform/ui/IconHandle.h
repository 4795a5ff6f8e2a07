#pragma once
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
