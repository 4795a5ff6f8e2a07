# scan_image(OUTPUT path WIDTH 32|64 SOURCE file [IMPORTS def...] [DELAY def...])
# A Windows program or library for the scan's tests, built with mingw-w64: each IMPORTS
# and DELAY module definition becomes an import library with dlltool (a delay-loading
# one for DELAY), so that a program can name libraries that exist nowhere. An OUTPUT
# ending in .dll is a library. One DELAY library at most: its descriptor becomes the
# image's delay-import directory (FillDelayDirectory.cpp says why).
function(scan_image)
    cmake_parse_arguments(I "" "OUTPUT;WIDTH;SOURCE" "IMPORTS;DELAY" ${ARGN})
    if(I_WIDTH STREQUAL 64)
        set(compiler ${QUENMAR_MINGW64_GCC})
        string(REPLACE "-gcc" "-dlltool" dlltool ${QUENMAR_MINGW64_GCC})
    else()
        set(compiler ${QUENMAR_MINGW32_GCC})
        string(REPLACE "-gcc" "-dlltool" dlltool ${QUENMAR_MINGW32_GCC})
    endif()
    get_filename_component(name ${I_OUTPUT} NAME)
    get_filename_component(folder ${I_OUTPUT} DIRECTORY)
    set(work ${CMAKE_CURRENT_BINARY_DIR}/import-libraries/${I_WIDTH}-${name})
    set(commands COMMAND ${CMAKE_COMMAND} -E make_directory ${work} ${folder})
    set(libraries)
    set(fill)
    set(depends ${CMAKE_CURRENT_SOURCE_DIR}/images/${I_SOURCE})
    foreach(kind IMPORTS DELAY)
        foreach(def ${I_${kind}})
            set(library ${work}/${def}.a)
            set(option -l)
            if(kind STREQUAL DELAY)
                set(option -y)
                file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/images/${def} head LIMIT_COUNT 1)
                string(REPLACE "LIBRARY " "" delayed "${head}")
                set(fill COMMAND fill_delay_directory ${I_OUTPUT} ${delayed})
                list(APPEND depends fill_delay_directory)
            endif()
            list(APPEND commands COMMAND ${dlltool} -d ${CMAKE_CURRENT_SOURCE_DIR}/images/${def}
                ${option} ${library})
            list(APPEND libraries ${library})
            list(APPEND depends ${CMAKE_CURRENT_SOURCE_DIR}/images/${def})
        endforeach()
    endforeach()
    set(shared)
    if(name MATCHES "\\.dll$")
        set(shared -shared)
    endif()
    add_custom_command(OUTPUT ${I_OUTPUT}
        ${commands}
        COMMAND ${compiler} ${shared} -O2 -Wall -Wextra -Werror -static-libgcc -s -o ${I_OUTPUT}
            ${CMAKE_CURRENT_SOURCE_DIR}/images/${I_SOURCE} ${libraries}
        ${fill}
        DEPENDS ${depends}
        COMMENT "Building the Windows image ${I_OUTPUT}"
        VERBATIM)
endfunction()
