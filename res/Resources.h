#pragma once
// The program's resources as plain data: dialog templates, the string table and the
// icon groups. The dialog layer in platform/ui builds windows from these.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace res {

// Window style bits a template can carry (the values the dialog framework uses).
enum WindowStyle : uint32_t
{
    kWsPopup = 0x80000000,
    kWsVisible = 0x10000000,
    kWsDisabled = 0x08000000,
    kWsCaption = 0x00C00000,
    kWsBorder = 0x00800000,
    kWsSysMenu = 0x00080000,
    kWsGroup = 0x00020000,
    kWsTabStop = 0x00010000,
    kDsModalFrame = 0x00000080,
    kDsSetFont = 0x00000040,
    kDsCenter = 0x00000800,
};

enum ExtendedStyle : uint32_t
{
    kWsExAppWindow = 0x00040000,
};

// Control style bits, by class.
enum ControlStyle : uint32_t
{
    kBsDefPushButton = 0x00000001,
    kEsAutoHScroll = 0x00000080,
    kSsLeft = 0x00000000,
    kSsIcon = 0x00000003,
    kSsLeftNoWordWrap = 0x0000000C,
    kSsNoPrefix = 0x00000080,
    kLvsShowSelAlways = 0x0008,
    kLvsSingleSel = 0x0004,
};

enum class ControlClass
{
    PushButton,
    Edit,
    Static,
    StaticIcon,
    ListView,
    ProgressBar
};

struct Rect
{
    int x, y, width, height;  // dialog units
};

struct ControlTemplate
{
    int id;  // -1: none
    ControlClass controlClass;
    std::string_view text;  // for a static icon: the icon group id in decimal
    Rect rect;
    uint32_t style;  // WindowStyle | ControlStyle bits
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

const DialogTemplate* FindDialogTemplate(int id);
// Empty when the table has no string with this id.
std::string_view FindString(int id);
const IconGroup* FindIconGroup(int id);

}  // namespace res
