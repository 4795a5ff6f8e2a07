#pragma once
// What the layer remembers on a widget made from a template.

namespace widget_property {
inline constexpr const char* kControlId = "quenmarControlId";
inline constexpr const char* kStyle = "quenmarStyle";  // template style bits
inline constexpr const char* kText = "quenmarText";    // window text as the program set it
}  // namespace widget_property
