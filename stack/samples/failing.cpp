// A library whose registration fails and changes nothing.

#include "stack/samples/Status.h"

SAMPLE_EXPORT int32_t DllRegisterServer()
{
    return kFailed;
}
