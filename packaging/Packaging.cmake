# The Debian package, made with CPack from what `cmake --install` puts in place
# (res/desktop): `cpack -G DEB` in the build folder writes quenmar_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quenmar)
set(CPACK_PACKAGE_VENDOR "The Quenmar developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "find and install the libraries Windows programs miss in Wine")
set(CPACK_PACKAGE_DESCRIPTION "\
Quenmar repairs the missing DLL errors of Windows programs run with Wine.
Type a library's name: Quenmar searches its catalogue, downloads the chosen
version, copies it into the system directory of the Wine installation and has
Wine register it.

Given a Windows program or library, Quenmar lists the libraries that it and
the libraries it loads miss, each with the chain that needs it, without
running any of them.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Quenmar developers <developers@quenmar.localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION otherosfs)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE http://download.quenmar.localhost/)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# The libraries the command links come from dpkg-shlibdeps; Qt's xcb platform plugin is
# part of libqt6gui6, one of them. What the program loads itself is not linked, so it is
# named here: libmariadb.so.3 at the first search and libcurl.so.4 at the first download
# (libcurl 7.68 brought curl_multi_wakeup, the newest function called), Qt's SVG image
# plugin when a window draws its icon, and the faces whose measures the dialogs are laid
# out by (platform/ui/DialogFont.cpp).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libmariadb3, libcurl4 (>= 7.68.0), libqt6svg6, \
fonts-dejavu-core, fonts-dejavu-extra, fonts-wqy-microhei")
# Wine makes the installation and registers the libraries (wine, wineboot, wineserver);
# without it Quenmar still searches, downloads, copies and lists missing libraries.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS wine)

# What a Debian package holds beyond `cmake --install` (DebianStaging.cmake).
set(CPACK_QUENMAR_DEBIAN_DIR ${CMAKE_CURRENT_LIST_DIR}/debian)
set(CPACK_QUENMAR_STRIP ${CMAKE_STRIP})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/DebianStaging.cmake)

include(CPack)
