/* Registration leaves a line naming the file in quenmar-registered.log, in the Windows
 * directory of the installation that runs it, where a test or a user can see that it
 * ran and under which name: the server sends this library under every catalogue name. */

#include <windows.h>

static HMODULE g_self;

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
    (void)reserved;
    if (reason == DLL_PROCESS_ATTACH) {
        g_self = instance;
    }
    return TRUE;
}

/* The file name this library was loaded under, in UTF-8 as the file system holds it,
 * followed by a line feed; 0 when it cannot be told. */
static int LoadedNameLine(char* line, int size)
{
    WCHAR path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(g_self, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        return 0;
    }
    const WCHAR* name = path;
    for (const WCHAR* c = path; *c; ++c) {
        if (*c == L'\\' || *c == L'/') {
            name = c + 1;
        }
    }
    const int written = WideCharToMultiByte(CP_UTF8, 0, name, -1, line, size - 1, NULL, NULL);
    if (written <= 1) {
        return 0;
    }
    line[written - 1] = '\n';
    return written;
}

__declspec(dllexport) HRESULT WINAPI DllRegisterServer(void)
{
    char line[4 * MAX_PATH + 1];
    const int lineLength = LoadedNameLine(line, sizeof line);
    WCHAR log[MAX_PATH];
    const UINT folderLength = GetWindowsDirectoryW(log, MAX_PATH - 32);
    if (lineLength == 0 || folderLength == 0 || folderLength >= MAX_PATH - 32) {
        return E_FAIL;
    }
    lstrcatW(log, L"\\quenmar-registered.log");

    /* Opened for appending only, and written in one call, so that registrations running
     * at once never split a line. */
    const HANDLE file = CreateFileW(log, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE) {
        return E_FAIL;
    }
    DWORD written = 0;
    const BOOL ok = WriteFile(file, line, (DWORD)lineLength, &written, NULL);
    CloseHandle(file);
    return ok && written == (DWORD)lineLength ? S_OK : E_FAIL;
}
