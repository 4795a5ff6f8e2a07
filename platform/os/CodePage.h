#pragma once
// Text in the process's ANSI code page (the current locale's LC_CTYPE, as set by
// setlocale at start) and its conversion to and from the UTF-16 that the Windows
// installation stores.

#include <string>
#include <string_view>

// Position of the last `ch` in `text` that stands as a character of its own, never a
// trailing byte of a multibyte character; npos when there is none.
std::string::size_type FindLastCharCp(const std::string& text, char ch);

// Upper case, character by character: a multibyte character is mapped as one character;
// bytes that form no character, and characters whose upper case the code page cannot
// hold, stay as they are.
std::string UpperCaseCp(std::string_view text);

// Bytes that do not form a character of the code page become U+FFFD.
std::u16string Utf16FromAnsi(std::string_view text);

// Characters that the code page cannot show become '?'. NULs are kept.
std::string AnsiFromUtf16(std::u16string_view text);

// Lower case of each UTF-16 unit, for names compared case aside.
std::u16string FoldCase(std::u16string_view text);
