#pragma once
#if !defined(QUENMAR_INSIDE_PLATFORM_UI)
#error "platform/ui/private belongs to the dialog layer: include the public headers of platform/ui"
#endif
// The program's resources, looked up through the table it handed over; nothing is found
// before it has.

#include <string_view>

#include "platform/ui/DialogTemplate.h"

const DialogTemplate* FindDialogTemplate(int id);
std::string_view FindString(int id);
const IconGroup* FindIconGroup(int id);
