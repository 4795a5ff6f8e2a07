// Product code that reaches into the dialog layer: must not build.
#include "platform/ui/private/DialogWindow.h"
