// Product code that reaches into the internet layer: must not build.
#include "platform/net/private/WebAddress.h"
