// A library that loads but cannot register itself: it has no DllRegisterServer, only the
// export that every COM server has.

#include "stack/samples/Status.h"

SAMPLE_EXPORT int32_t DllCanUnloadNow()
{
    return kOk;  // nothing holds it
}
