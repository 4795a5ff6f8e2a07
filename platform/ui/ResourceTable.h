#pragma once
// Where the layer finds a program's resources: the program hands its lookups over as it
// starts, as a module's resources come with its handle. The layer knows none of its own.

#include <string_view>

#include "platform/ui/DialogTemplate.h"

struct ResourceTable
{
    // Each returns null, or an empty text, for an id the program does not have.
    const DialogTemplate* (*findDialogTemplate)(int id);
    std::string_view (*findString)(int id);
    const IconGroup* (*findIconGroup)(int id);
};

// The table must outlive every window; a later call replaces the earlier table.
void AfxSetResourceTable(const ResourceTable& table);
