/* A library that the tests put in the system directory of one width alone. */

__declspec(dllexport) void native64(void) {}
