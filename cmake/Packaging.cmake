# cpack -G DEB in the build folder makes a Debian package of what cmake --install puts in
# place: the library, its headers, the CMake package and the Designer plugin.
set(CPACK_PACKAGE_NAME liblxgauge-dev)
set(CPACK_PACKAGE_VENDOR "LXGauge developers")
set(CPACK_PACKAGE_CONTACT "LXGauge developers <lxgauge@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Lamp gauge and vertical label widgets for Qt 6, with a Designer plugin")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-base-dev")
include(CPack)
