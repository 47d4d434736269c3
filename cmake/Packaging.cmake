# SPDX-License-Identifier: MIT
# cpack -G DEB in the build folder makes the Debian packages of what cmake --install puts
# in place, one per install component, named and split as Debian ships a library:
#  - liblxgaugewidgets1 (Runtime): the shared library in the multiarch library folder and
#    the Designer plugin in Qt's plugin folder; it depends on Qt's runtime packages (found
#    by dpkg-shlibdeps from the libraries it links), never on a -dev package;
#  - liblxgaugewidgets-dev (Development): headers, the CMake package, the pkg-config file
#    and the unversioned library link; it depends on the runtime package of the same
#    version and on Qt's development package.
# The folders are GNUInstallDirs' for the prefix the build is configured with: configure
# with -DCMAKE_INSTALL_PREFIX=/usr to pack for Debian (the library then goes to
# lib/<multiarch triplet>).
if(NOT CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  message(STATUS "Packages are made for ${CMAKE_INSTALL_PREFIX}; configure with -DCMAKE_INSTALL_PREFIX=/usr for Debian's folders")
endif()
set(LX_RUNTIME_PACKAGE liblxgaugewidgets${PROJECT_VERSION_MAJOR})
set(CPACK_PACKAGE_NAME liblxgaugewidgets)
set(CPACK_PACKAGE_VENDOR "LXGauge developers")
set(CPACK_PACKAGE_CONTACT "LXGauge developers <lxgauge@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_COMPONENTS_ALL Runtime Development)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME ${LX_RUNTIME_PACKAGE})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION "${PROJECT_DESCRIPTION} (shared library and Designer plugin)")
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME liblxgaugewidgets-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "${LX_RUNTIME_PACKAGE} (= ${PROJECT_VERSION}), qt6-base-dev")
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION "${PROJECT_DESCRIPTION} (development files)")
include(CPack)
