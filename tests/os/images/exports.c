/* A library for the loading tests: the exports of a COM server, and one forwarded to
 * another library, which a loader resolves there but which this library exports all the
 * same. */

#include <windows.h>

__declspec(dllexport) HRESULT WINAPI DllRegisterServer(void)
{
    return S_OK;
}

__declspec(dllexport) HRESULT WINAPI DllCanUnloadNow(void)
{
    return S_OK;
}
