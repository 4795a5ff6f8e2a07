#pragma once
#if !defined(QUENMAR_INSIDE_PLATFORM_OS)
#error "platform/os/private belongs to the os layer: include the public headers of platform/os"
#endif
// Case of a code point by Unicode's tables, whatever the process's locale: the C locale
// knows only ASCII, and a name must compare the same under any locale. Code points beyond
// the first plane map to themselves.

// Upper case, one code point for one: "ß" stays, "ı" becomes "I".
char32_t SimpleUpperCase(char32_t ch);

// The form in which two code points equal case aside are equal: "É" and "é" give "é",
// "ς" and "Σ" give "σ".
char32_t SimpleCaseFold(char32_t ch);
