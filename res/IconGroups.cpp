#include <array>

#include "res/ProgramIconSvg.h"
#include "res/Resources.h"

namespace res {

namespace {

constexpr int kIconSizes[] = {16, 32, 48, 64, 96, 128, 256};

// Both groups draw the program's icon (res/icons/quenmar.svg): a white puzzle piece on a
// blue tile with a green tick, a library that fits again.
constexpr std::array<IconGroup, 2> kIconGroups = {{
    {128, kProgramIconSvg, kIconSizes},
    {131, kProgramIconSvg, kIconSizes},
}};

}  // namespace

const IconGroup* FindIconGroup(int id)
{
    for (const IconGroup& group : kIconGroups) {
        if (group.id == id) {
            return &group;
        }
    }
    return nullptr;
}

}  // namespace res
