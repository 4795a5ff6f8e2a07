# Run by CPack between installing into its staging folder and making the package: what a
# Debian package holds beyond `cmake --install`. The command loses the compiler's
# comment too, as Debian's own packages are stripped; the manual page is compressed, as
# Debian keeps them; /usr/share/doc/quenmar gets the copyright and the changelog. gzip -n
# leaves the name and time out, so the same sources give the same package.
set(root ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
set(command ${root}/bin/quenmar)
set(manual ${root}/share/man/man1/quenmar.1)
set(doc ${root}/share/doc/quenmar)
foreach(installed ${command} ${manual})
    if(NOT EXISTS ${installed})
        message(FATAL_ERROR "DebianStaging.cmake: ${installed} was not installed")
    endif()
endforeach()

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "DebianStaging.cmake: ${ARGN}: ${status}")
    endif()
endfunction()

function(compress source target)
    execute_process(COMMAND gzip -9 -n -c ${source} OUTPUT_FILE ${target} RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "DebianStaging.cmake: gzip ${source}: ${status}")
    endif()
    file(CHMOD ${target} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endfunction()

run(${CPACK_QUENMAR_STRIP} --remove-section=.comment --remove-section=.note ${command})

compress(${manual} ${manual}.gz)
file(REMOVE ${manual})

file(MAKE_DIRECTORY ${doc})
file(CHMOD ${doc} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)
compress(${CPACK_QUENMAR_DEBIAN_DIR}/changelog ${doc}/changelog.gz)
file(COPY_FILE ${CPACK_QUENMAR_DEBIAN_DIR}/copyright ${doc}/copyright)
file(CHMOD ${doc}/copyright PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
