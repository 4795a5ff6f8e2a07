# windows_library(NAME OUTPUT path COMPILER path SOURCES file... [DEF file])
# A Windows DLL built with a mingw-w64 compiler, as a custom command: the build's own
# compiler makes Linux objects, and these are Windows images that only Wine runs.
# Exports are the plain names (--kill-at drops 32-bit __stdcall's "@N"); the C runtime's
# helper library is linked in and the symbols stripped, which keeps each image near 13 KB.
function(windows_library name)
    cmake_parse_arguments(L "" "OUTPUT;COMPILER;DEF" "SOURCES" ${ARGN})
    set(sources)
    foreach(source ${L_SOURCES})
        list(APPEND sources ${CMAKE_CURRENT_SOURCE_DIR}/${source})
    endforeach()
    if(L_DEF)
        list(APPEND sources ${CMAKE_CURRENT_SOURCE_DIR}/${L_DEF})
    endif()
    get_filename_component(folder ${L_OUTPUT} DIRECTORY)
    add_custom_command(OUTPUT ${L_OUTPUT}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND ${L_COMPILER} -shared -O2 -Wall -Wextra -Werror -static-libgcc -s
            -Wl,--kill-at -o ${L_OUTPUT} ${sources}
        DEPENDS ${sources}
        COMMENT "Building the Windows library ${L_OUTPUT}"
        VERBATIM)
    add_custom_target(${name} DEPENDS ${L_OUTPUT})
endfunction()

find_program(QUENMAR_MINGW32_GCC i686-w64-mingw32-gcc REQUIRED)
find_program(QUENMAR_MINGW64_GCC x86_64-w64-mingw32-gcc REQUIRED)
