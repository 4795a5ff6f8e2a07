#pragma once
// Dialog templates, string tables and icon groups: the resources a program hands to the
// dialog layer (see ResourceTable.h). Plain constant data; the layer builds windows from it.

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/ui/WindowStyles.h"

enum class ControlClass
{
    PushButton,
    Edit,
    Static,
    StaticIcon,
    ListView,
    ProgressBar
};

// A rectangle in dialog units.
struct DialogRect
{
    int x, y, width, height;
};

struct ControlTemplate
{
    int id;  // -1: none
    ControlClass controlClass;
    std::string_view text;  // for a static icon: the icon group id in decimal
    DialogRect rect;
    uint32_t style;  // window and class bits
};

struct DialogTemplate
{
    int id;
    int width, height;  // dialog units
    int x, y;
    std::string_view fontFace;
    int fontPoints;
    uint32_t style;
    uint32_t exStyle;
    std::string_view caption;
    std::span<const ControlTemplate> controls;  // template order = tab order
};

// An icon group: one drawing, rendered at each of its square sizes (32 bits a pixel).
struct IconGroup
{
    int id;
    std::string_view svg;
    std::span<const int> sizes;  // pixels, smallest first
};
