// Product code that reaches into the Windows installation layer: must not build.
#include "platform/os/private/Prefix.h"
