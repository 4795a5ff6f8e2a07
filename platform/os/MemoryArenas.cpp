#include "platform/os/MemoryArenas.h"

#include <cstdlib>  // defines __GLIBC__ on the C library that has these settings

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void KeepMemoryArenasFew()
{
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 2);
#endif
}

void ReturnFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
