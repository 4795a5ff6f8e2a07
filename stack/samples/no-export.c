/* A library that loads but cannot register itself: it has no DllRegisterServer, only the
 * export that every COM server has. */

#include <windows.h>

__declspec(dllexport) HRESULT WINAPI DllCanUnloadNow(void)
{
    return S_OK; /* nothing holds it */
}
