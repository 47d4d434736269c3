# SPDX-License-Identifier: MIT
# The Debian packages cpack makes (cmake -P; run by CTest):
#   cmake -DSOURCE_DIR=<project> -DWORK_DIR=<scratch> -DGENERATOR=<generator> -DCXX=<compiler>
#         -DVERSION=<x.y.z> [-DQUICK=ON] [-DPYTHON=<interpreter with PyQt6>] -P CheckDebian.cmake
# configures and builds the project for the prefix /usr in a build folder of its own (the
# packages' folders are GNUInstallDirs' for that prefix), runs cpack -G DEB there and
# checks the packages with dpkg-deb: their names, what each holds and where, and what each
# depends on. With QUICK and PYTHON (the main build has the QML and the Python module),
# their packages too, and then it uses them: every package is extracted into a folder of
# its own, where a QML scene loads the module LXGauge and shows six lit lamps of ten and a
# progress bar to assistive technology, and a PyQt6 program imports lxgauge and runs the
# installed module's checks (tests/python/installed_gauge.py).
cmake_policy(VERSION 3.25)

function(fail)
  list(JOIN ARGN "\n  " text)
  message(FATAL_ERROR "${text}")
endfunction()

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    list(JOIN ARGN " " command)
    fail("${command} failed (${code}):" "${out}${err}")
  endif()
  set(output "${out}" PARENT_SCOPE)
endfunction()

set(build ${WORK_DIR}/build)
file(REMOVE_RECURSE ${WORK_DIR})
run(${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${build} -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${CXX}
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DLX_TESTS=OFF -DLX_BENCH=OFF -DLX_DEMO=OFF -DLX_FUZZ=OFF)
run(${CMAKE_COMMAND} --build ${build} --parallel 6)
run(${CMAKE_COMMAND} -E chdir ${build} cpack -G DEB)
execute_process(COMMAND dpkg-architecture -qDEB_HOST_MULTIARCH OUTPUT_VARIABLE triplet OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE arch OUTPUT_STRIP_TRAILING_WHITESPACE)
set(libdir ./usr/lib/${triplet})

file(GLOB debs ${build}/*.deb)
set(runtime ${build}/liblxgaugewidgets1_${VERSION}_${arch}.deb)
set(dev ${build}/liblxgaugewidgets-dev_${VERSION}_${arch}.deb)
foreach(deb IN ITEMS ${runtime} ${dev})
  if(NOT EXISTS ${deb})
    fail("cpack made no ${deb}; it made:" ${debs})
  endif()
endforeach()
set(expected 2)
if(QUICK)
  math(EXPR expected "${expected} + 1")
endif()
if(PYTHON)
  math(EXPR expected "${expected} + 1")
endif()
list(LENGTH debs count)
if(NOT count EQUAL expected)
  fail("cpack made ${count} packages:" ${debs})
endif()

# Field name of a package.
function(field deb name)
  run(dpkg-deb -f ${deb} ${name})
  string(STRIP "${output}" value)
  set(value "${value}" PARENT_SCOPE)
endfunction()
# The paths a package holds.
function(contents deb)
  run(dpkg-deb -c ${deb})
  string(REGEX REPLACE "[^\n]* \\./" "./" paths "${output}")
  string(REGEX REPLACE " -> [^\n]*" "" paths "${paths}")
  string(REPLACE "\n" ";" paths "${paths}")
  set(paths "${paths}" PARENT_SCOPE)
endfunction()
function(expect_in paths what deb)
  foreach(path IN LISTS ARGN)
    if(NOT path IN_LIST paths)
      fail("${deb} lacks ${what} ${path}; it holds:" ${paths})
    endif()
  endforeach()
endfunction()
function(expect_none paths pattern what deb)
  foreach(path IN LISTS paths)
    if(path MATCHES "${pattern}")
      fail("${deb} holds ${what}: ${path}")
    endif()
  endforeach()
endfunction()

# The runtime package: the library in the multiarch folder, its SONAME link, the plugin;
# dependencies on Qt's runtime packages, none on a -dev package.
field(${runtime} Package)
if(NOT value STREQUAL "liblxgaugewidgets1")
  fail("the runtime package is named ${value}")
endif()
field(${runtime} Architecture)
if(NOT value STREQUAL arch)
  fail("the runtime package is for ${value}, not ${arch}")
endif()
contents(${runtime})
expect_in("${paths}" "the library" ${runtime} ${libdir}/libLXGaugeWidgets.so.${VERSION} ${libdir}/libLXGaugeWidgets.so.1
  ${libdir}/qt6/plugins/designer/liblxgaugeplugin.so)
expect_none("${paths}" "/include/|/cmake/|/pkgconfig/|libLXGaugeWidgets\\.so$" "development files" ${runtime})
expect_none("${paths}" "/qml/|/python3" "the QML or the Python module" ${runtime})
field(${runtime} Depends)
set(depends "${value}")
if(NOT depends MATCHES "(^|, )libqt6widgets6( |,|$)" OR NOT depends MATCHES "(^|, )libqt6core6( |,|$)")
  fail("the runtime package does not depend on Qt's runtime packages: ${depends}")
endif()
if(depends MATCHES "-dev")
  fail("the runtime package depends on a development package: ${depends}")
endif()

# The -dev package: headers, the CMake package, the pkg-config file, the unversioned
# link; it depends on the runtime package of the same version.
field(${dev} Package)
if(NOT value STREQUAL "liblxgaugewidgets-dev")
  fail("the development package is named ${value}")
endif()
contents(${dev})
expect_in("${paths}" "a development file" ${dev} ./usr/include/LXGauge/LXGaugeWidget.h ./usr/include/LXGauge/LXVertLabelWidget.h
  ./usr/include/LXGauge/Version.h ./usr/include/LXGauge/lxgauge_export.h ${libdir}/libLXGaugeWidgets.so
  ${libdir}/cmake/LXGauge/LXGaugeConfig.cmake ${libdir}/cmake/LXGauge/LXGaugeTargets.cmake
  ${libdir}/pkgconfig/lxgauge-widgets.pc)
expect_none("${paths}" "libLXGaugeWidgets\\.so\\.|/plugins/" "runtime files" ${dev})
field(${dev} Depends)
if(NOT value MATCHES "(^|, )liblxgaugewidgets1 \\(= ${VERSION}\\)")
  fail("the development package does not depend on the runtime package of its version: ${value}")
endif()
message(STATUS "liblxgaugewidgets1 depends on: ${depends}")

# The QML module's package: the module's three files in Qt's QML folder; it depends on Qt
# Quick's runtime and QML module, on no -dev package.
set(qml ./usr/lib/${triplet}/qt6/qml/LXGauge)
if(QUICK)
  set(quick ${build}/qml6-module-lxgauge_${VERSION}_${arch}.deb)
  field(${quick} Package)
  if(NOT value STREQUAL "qml6-module-lxgauge")
    fail("the QML module's package is named ${value}")
  endif()
  contents(${quick})
  expect_in("${paths}" "a file of the QML module" ${quick} ${qml}/qmldir ${qml}/LXGauge.qmltypes
    ${qml}/liblxgaugequickplugin.so)
  expect_none("${paths}" "/include/|/cmake/|libLXGaugeWidgets|/python3" "files of other packages" ${quick})
  field(${quick} Depends)
  if(NOT value MATCHES "(^|, )libqt6quick6( |,|$)" OR NOT value MATCHES "(^|, )qml6-module-qtquick( |,|$)")
    fail("the QML module's package does not depend on Qt Quick: ${value}")
  endif()
  if(value MATCHES "-dev")
    fail("the QML module's package depends on a development package: ${value}")
  endif()
  message(STATUS "qml6-module-lxgauge depends on: ${value}")
endif()

# The Python module's package: the module in the interpreter's dist-packages; it depends
# on the widget library's package of its version, PyQt6 and its Python.
if(PYTHON)
  set(python ${build}/python3-lxgauge_${VERSION}_${arch}.deb)
  field(${python} Package)
  if(NOT value STREQUAL "python3-lxgauge")
    fail("the Python module's package is named ${value}")
  endif()
  contents(${python})
  set(module "")
  foreach(path IN LISTS paths)
    if(path MATCHES "^\\./usr/lib/python3/dist-packages/lxgauge\\.[^/]*\\.so$")
      set(module ${path})
    endif()
  endforeach()
  if(NOT module)
    fail("${python} lacks the module lxgauge in /usr/lib/python3/dist-packages; it holds:" ${paths})
  endif()
  expect_none("${paths}" "/include/|/cmake/|libLXGaugeWidgets|/qml/" "files of other packages" ${python})
  field(${python} Depends)
  if(NOT value MATCHES "(^|, )liblxgaugewidgets1 \\(= ${VERSION}\\)" OR NOT value MATCHES "(^|, )python3-pyqt6( |,|$)"
     OR NOT value MATCHES "(^|, )python3 \\(>= 3\\.[0-9]+~\\)" OR NOT value MATCHES "(^|, )libqt6widgets6( |,|$)")
    fail("the Python module's package does not depend on the widget library, PyQt6, its Python and Qt: ${value}")
  endif()
  if(value MATCHES "-dev")
    fail("the Python module's package depends on a development package: ${value}")
  endif()
  message(STATUS "python3-lxgauge depends on: ${value}")
endif()

# The packages in use: all of them extracted into one folder, as dpkg would install them
# under /. Neither module is found anywhere else: the programs get no path into the build.
set(root ${WORK_DIR}/root)
foreach(deb IN LISTS debs)
  run(dpkg-deb -x ${deb} ${root})
endforeach()
set(environment --unset=LD_LIBRARY_PATH --unset=QML_IMPORT_PATH --unset=QML2_IMPORT_PATH --unset=PYTHONPATH
  QT_QPA_PLATFORM=offscreen)
if(QUICK)
  # The example's program hosts the scene (it links Qt Quick alone).
  run(${CMAKE_COMMAND} -S ${SOURCE_DIR}/examples/gauge-quick -B ${WORK_DIR}/quick -G ${GENERATOR}
      -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_BUILD_TYPE=Release)
  run(${CMAKE_COMMAND} --build ${WORK_DIR}/quick)
  file(WRITE ${WORK_DIR}/scene.qml "import QtQuick\nimport QtQuick.Window\nimport LXGauge\n"
    "Window { visible: true; width: 240; height: 60\n    LXGauge { objectName: \"gauge\"; value: 60 } }\n")
  run(${CMAKE_COMMAND} -E env ${environment} QT_QUICK_BACKEND=software QML_IMPORT_PATH=${root}/${qml}/..
      ${WORK_DIR}/quick/gauge-quick ${WORK_DIR}/scene.qml --describe --grab ${WORK_DIR}/gauge.png)
  set(described "${output}")
  # QAccessible::ProgressBar is 48.
  if(NOT described MATCHES "role 48 value 60 minimum 0 maximum 100 text 60%")
    fail("the scene from the extracted package describes its gauge as: ${described}")
  endif()
  if(PYTHON)
    run(${CMAKE_COMMAND} -E env ${environment} ${PYTHON} ${SOURCE_DIR}/tests/python/lamps.py ${WORK_DIR}/gauge.png)
    string(STRIP "${output}" lamps)
    if(NOT lamps STREQUAL "6 4")
      fail("the scene from the extracted package shows lit and unlit lamps: ${lamps}, not 6 4")
    endif()
  endif()
  # Without the extracted folder on the import path the scene does not load.
  if(NOT EXISTS /${qml}/qmldir)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env ${environment} QT_QUICK_BACKEND=software
        ${WORK_DIR}/quick/gauge-quick ${WORK_DIR}/scene.qml --describe
      RESULT_VARIABLE code OUTPUT_QUIET ERROR_QUIET)
    if(code EQUAL 0)
      fail("the scene loads LXGauge without the extracted package: the module came from elsewhere")
    endif()
  endif()
  string(STRIP "${described}" described)
  message(STATUS "QML scene from the extracted packages: ${described}; lit and unlit lamps: ${lamps}")
endif()
if(PYTHON)
  set(site ${root}/usr/lib/python3/dist-packages)
  run(${CMAKE_COMMAND} -E env ${environment} PYTHONPATH=${site}
      ${PYTHON} ${SOURCE_DIR}/tests/python/installed_gauge.py ${site} ${build}/python/lxgauge_rows.py)
  message(STATUS "Python program from the extracted packages: ${output}")
endif()
