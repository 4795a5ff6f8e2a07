# Writes a header that holds a file's bytes as a constant string, so that the program
# carries the very bytes of a file that is also installed on its own (the icon):
#   cmake -DINPUT=file -DOUTPUT=header -DNAME=kIdentifier -P EmbedFile.cmake
# The bytes are written as escapes, not as a raw string: nothing in the file can end the
# literal early, and no line ending of the file is changed by the compiler's reading.
foreach(argument INPUT OUTPUT NAME)
    if(NOT DEFINED ${argument})
        message(FATAL_ERROR "EmbedFile.cmake: -D${argument}=... is missing")
    endif()
endforeach()
if(NOT NAME MATCHES "^k[A-Za-z0-9]+$")
    message(FATAL_ERROR "EmbedFile.cmake: \"${NAME}\" is not a constant's name (kLikeThis)")
endif()

# Resources are small; a file this large is a mistake, not an icon.
set(limit 1048576)
file(SIZE "${INPUT}" size)
if(size EQUAL 0 OR size GREATER limit)
    message(FATAL_ERROR "EmbedFile.cmake: ${INPUT} holds ${size} bytes; 1 to ${limit} are embedded")
endif()

file(READ "${INPUT}" hex HEX)
# Twelve bytes a line, within the formatting width, each as '\xNN',
string(LENGTH "${hex}" digits)
math(EXPR last "${digits} - 1")
set(bytes "")
foreach(start RANGE 0 ${last} 24)
    string(SUBSTRING "${hex}" ${start} 24 chunk)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1', " line "${chunk}")
    string(STRIP "${line}" line)
    string(APPEND bytes "    ${line}\n")
endforeach()
cmake_path(GET INPUT FILENAME source)

file(WRITE "${OUTPUT}" "// Made at build time from ${source} by res/EmbedFile.cmake: edit that file.
#pragma once

#include <string_view>

namespace res {

inline constexpr char ${NAME}Bytes[] = {
${bytes}};
inline constexpr std::string_view ${NAME}{
    ${NAME}Bytes, sizeof ${NAME}Bytes};

}  // namespace res
")
