#pragma once
#if !defined(QUENMAR_INSIDE_PLATFORM_UI)
#error "platform/ui/private belongs to the dialog layer: include the public headers of platform/ui"
#endif
// What the layer remembers on a widget made from a template.

namespace widget_property {
inline constexpr const char* kControlId = "quenmarControlId";
inline constexpr const char* kStyle = "quenmarStyle";  // template style bits
inline constexpr const char* kText = "quenmarText";    // window text as the program set it
// On a dialog's window: its dialog has ended.
inline constexpr const char* kEnded = "quenmarEnded";
}  // namespace widget_property
