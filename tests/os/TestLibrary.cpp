// A library for the loading tests: it exports what a library that registers itself
// exports, a count that starts afresh each time the library is loaded, and a function
// that calls into the C library, which so becomes a dependency whose exports are not
// this library's.

#include <cstring>

extern "C" {

long DllRegisterServer()
{
    return 0;  // S_OK
}

int NextNumber()
{
    static int number = 0;
    return ++number;
}

std::size_t LengthOf(const char* text)
{
    return std::strlen(text);
}
}
