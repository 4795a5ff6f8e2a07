#pragma once
#if !defined(QUENMAR_INSIDE_PLATFORM_UI)
#error "platform/ui/private belongs to the dialog layer: include the public headers of platform/ui"
#endif
// The one place that decides how a message box looks and whom it belongs to.

#include <string>

class CWnd;

namespace message_box_property {
// On the box: the widget of the window that owns it, if any.
inline constexpr const char* kOwner = "quenmarOwner";
}  // namespace message_box_property

// Blocks until answered; the owner takes no input meanwhile. Returns IDOK, IDYES or IDNO.
int ShowMessageBox(CWnd* owner, const std::string& text, const std::string& caption, unsigned type);
