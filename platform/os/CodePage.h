#pragma once
// Text in the process's ANSI code page (the locale's LC_CTYPE, as SelectAnsiCodePage sets
// it at start) and its conversion to and from the UTF-16 that the Windows installation
// stores. Case never depends on the locale: it comes from Unicode's tables.

#include <string>
#include <string_view>

// Takes the code page from the environment's locale (LC_ALL, LC_CTYPE, LANG) when it names
// one that is installed. The C and POSIX locales, and a locale that is not installed, give
// UTF-8 instead: their code page is ASCII, in which no name outside ASCII would survive,
// and UTF-8 is what the windows hand over.
void SelectAnsiCodePage();

// Position of the last `ch` in `text` that stands as a character of its own, never a
// trailing byte of a multibyte character; npos when there is none.
std::string::size_type FindLastCharCp(const std::string& text, char ch);

// Position of the first byte of `text` that is one of `chars` and stands as a character
// of its own; npos when there is none.
std::string_view::size_type FindFirstOfCp(std::string_view text, std::string_view chars);

// Upper case, character by character: a multibyte character is mapped as one character;
// bytes that form no character, and characters whose upper case the code page cannot
// hold, stay as they are.
std::string UpperCaseCp(std::string_view text);

// Each byte that forms no character of the code page becomes a unit of its own,
// U+DC00 plus the byte (a lone surrogate, which no character decodes to), so that
// different texts stay different and AnsiFromUtf16 gives the bytes back.
std::u16string Utf16FromAnsi(std::string_view text);

// Characters that the code page cannot show become '?', but for the units that
// Utf16FromAnsi made of bytes, which become those bytes again. NULs are kept.
std::string AnsiFromUtf16(std::u16string_view text);

// Each UTF-16 unit in the form that compares case aside (Unicode's simple case folding).
std::u16string FoldCase(std::u16string_view text);
