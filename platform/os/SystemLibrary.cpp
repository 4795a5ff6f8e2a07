/*
 * Opens a library with dlopen, resolving all its symbols at once and keeping them out of global
 * lookup.
 */
#include "platform/os/SystemLibrary.h"

#include <dlfcn.h>

SystemLibrary::SystemLibrary(const char* fileName)
    : m_handle(dlopen(fileName, RTLD_NOW | RTLD_LOCAL))
{
}

void* SystemLibrary::Symbol(const char* name) const
{
    return m_handle ? dlsym(m_handle, name) : nullptr;
}
