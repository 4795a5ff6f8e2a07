# Builds the probes with the main dialog's own flags: the public headers of the platform
# layers build; Qt, curl and the layers' private headers do not. Run as:
# cmake -DSOURCE_DIR=... -DBUILD_DIR=... -P this file.
function(build_probe target result output)
    execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${target}
                    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
    set(${result} ${code} PARENT_SCOPE)
    set(${output} "${out}" PARENT_SCOPE)
endfunction()

function(expect_refused target what message)
    build_probe(${target} code out)
    if(code EQUAL 0 OR NOT out MATCHES "${message}")
        message(FATAL_ERROR "product code could include ${what}:\n${out}")
    endif()
endfunction()

build_probe(boundary_public_probe code out)
if(NOT code EQUAL 0)
    message(FATAL_ERROR "the public headers of the platform layers do not build in product code:\n${out}")
endif()

expect_refused(boundary_qt_probe "Qt" "QWidget: No such file or directory")
expect_refused(boundary_curl_probe "libcurl" "libcurl belongs to platform/net")
expect_refused(boundary_uiprivate_probe "a private header of platform/ui"
               "platform/ui/private belongs to the dialog layer")
expect_refused(boundary_osprivate_probe "a private header of platform/os"
               "platform/os/private belongs to the os layer")
expect_refused(boundary_netprivate_probe "a private header of platform/net"
               "platform/net/private belongs to the internet layer")

# The probes try one private header of each layer; every other one must be guarded alike.
foreach(layer ui os net)
    string(TOUPPER ${layer} macro)
    file(GLOB headers ${SOURCE_DIR}/platform/${layer}/private/*.h)
    foreach(header ${headers})
        file(STRINGS ${header} guard REGEX "^#if !defined\\(QUENMAR_INSIDE_PLATFORM_${macro}\\)$")
        if(NOT guard)
            message(FATAL_ERROR "${header} is not guarded by QUENMAR_INSIDE_PLATFORM_${macro}")
        endif()
    endforeach()
endforeach()
