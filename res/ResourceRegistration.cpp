#include "platform/ui/ResourceTable.h"
#include "res/Resources.h"

namespace {

constexpr ResourceTable kProgramResources = {res::FindDialogTemplate, res::FindString,
                                             res::FindIconGroup};

// The resources come with the program's code, as a module's come with its image: they are
// handed over before main runs, so every program made of these dialogs (Quenmar, its tests
// and its benchmarks) finds them without a step of its own. The library is linked whole
// for this (res/CMakeLists.txt).
[[maybe_unused]] const bool kHandedOver = (AfxSetResourceTable(kProgramResources), true);

}  // namespace
