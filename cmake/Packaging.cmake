# SPDX-License-Identifier: MIT
# cpack -G DEB in the build folder makes the Debian packages of what cmake --install puts
# in place, one per install component, named and split as Debian ships a library:
#  - liblxgaugewidgets1 (Runtime): the shared library in the multiarch library folder and
#    the Designer plugin in Qt's plugin folder; it depends on Qt's runtime packages (found
#    by dpkg-shlibdeps from the libraries it links), never on a -dev package;
#  - liblxgaugewidgets-dev (Development): headers, the CMake package, the pkg-config file
#    and the unversioned library link; it depends on the runtime package of the same
#    version and on Qt's development package;
#  - qml6-module-lxgauge (Quick), when the QML module is built: the module's qmldir, its
#    type information (LXGauge.qmltypes, for Qt Creator and qmllint) and its plugin in Qt's
#    QML folder; it depends on Qt Quick's runtime packages (dpkg-shlibdeps) and QML module;
#  - python3-lxgauge (Python), when the Python module is built: the module in the
#    interpreter's dist-packages; it depends on the runtime package of the same version,
#    on PyQt6 and on the Python version it was built for.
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
if(TARGET lxgaugequickplugin)
  list(APPEND CPACK_COMPONENTS_ALL Quick)
endif()
if(TARGET lxgauge_python)
  list(APPEND CPACK_COMPONENTS_ALL Python)
endif()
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
# Binaries of one package that link another's library: dpkg-shlibdeps finds it in the
# build tree, and the dependency on its package is the one written here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR}/widgets)
set(CPACK_DEBIAN_QUICK_PACKAGE_NAME qml6-module-lxgauge)
set(CPACK_DEBIAN_QUICK_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_QUICK_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_QUICK_PACKAGE_DEPENDS "qml6-module-qtquick")
set(CPACK_DEBIAN_QUICK_DESCRIPTION "${PROJECT_DESCRIPTION} (QML module LXGauge)")
if(TARGET lxgauge_python)
  string(REGEX MATCH "^([0-9]+)\\.([0-9]+)" python_version "${LX_PYTHON_VERSION}")
  set(python_major ${CMAKE_MATCH_1})
  math(EXPR python_next "${CMAKE_MATCH_2} + 1")
  set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME python3-lxgauge)
  set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
  set(CPACK_DEBIAN_PYTHON_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS
    "${LX_RUNTIME_PACKAGE} (= ${PROJECT_VERSION}), python3-pyqt6, python3 (>= ${python_version}~), python3 (<< ${python_major}.${python_next})")
  set(CPACK_DEBIAN_PYTHON_DESCRIPTION "${PROJECT_DESCRIPTION} (Python module lxgauge for PyQt6)")
endif()
include(CPack)
