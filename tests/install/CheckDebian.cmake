# SPDX-License-Identifier: MIT
# The Debian packages cpack makes (cmake -P; run by CTest):
#   cmake -DSOURCE_DIR=<project> -DWORK_DIR=<scratch> -DGENERATOR=<generator> -DCXX=<compiler>
#         -DVERSION=<x.y.z> -P CheckDebian.cmake
# configures and builds the widget library and its plugin for the prefix /usr in a build
# folder of its own (the packages' folders are GNUInstallDirs' for that prefix), runs
# cpack -G DEB there and checks both packages with dpkg-deb: their names, what each holds
# and where, and what each depends on.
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
list(LENGTH debs count)
if(NOT count EQUAL 2)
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
