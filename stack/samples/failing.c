/* A library whose registration fails and changes nothing. */

#include <windows.h>

__declspec(dllexport) HRESULT WINAPI DllRegisterServer(void)
{
    return E_FAIL;
}
