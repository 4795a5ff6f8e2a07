# Builds the three probes with the main dialog's own flags: the public headers build,
# Qt and the layer's private headers do not. Run as: cmake -DBUILD_DIR=... -P this file.
function(build_probe target result output)
    execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${target}
                    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
    set(${result} ${code} PARENT_SCOPE)
    set(${output} "${out}" PARENT_SCOPE)
endfunction()

build_probe(boundary_public_probe code out)
if(NOT code EQUAL 0)
    message(FATAL_ERROR "the public headers of platform/ui do not build in product code:\n${out}")
endif()

build_probe(boundary_qt_probe code out)
if(code EQUAL 0 OR NOT out MATCHES "QWidget: No such file or directory")
    message(FATAL_ERROR "product code could include Qt:\n${out}")
endif()

build_probe(boundary_private_probe code out)
if(code EQUAL 0 OR NOT out MATCHES "platform/ui/private belongs to the dialog layer")
    message(FATAL_ERROR "product code could include a private header of platform/ui:\n${out}")
endif()
