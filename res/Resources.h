#pragma once
// The program's resources as plain data: dialog templates, the string table and the
// icon groups. They reach the dialog layer as the program starts (ResourceRegistration.cpp).

#include <string_view>

#include "platform/ui/DialogTemplate.h"

namespace res {

const DialogTemplate* FindDialogTemplate(int id);
// Empty when the table has no string with this id.
std::string_view FindString(int id);
const IconGroup* FindIconGroup(int id);

}  // namespace res
