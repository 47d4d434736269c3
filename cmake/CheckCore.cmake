# SPDX-License-Identifier: MIT
# The build's check that the platform core stays free of the toolkit (run by CTest as
# CoreWithoutToolkit; cmake -DSOURCE_DIR=... -DBINARY_DIR=... -DCORE_LINKS=a|b
# -DCORE_INCLUDES=a|b -DWIDGET_LINKS=a|b -P CheckCore.cmake). It fails when
#  - a core source or header (platform/kit/*.{h,cpp}, platform/app/*.{h,cpp}) includes a
#    Qt header or a backend header (platform/qt/...),
#  - a component or the demo's form includes either,
#  - the core target links Qt or has Qt's include path,
#  - a core source is compiled with Qt's include path (compile_commands.json),
#  - a source of the controls' kit includes a header of the application's part, or the
#    widget library links a library of the application's part (-DWIDGET_LINKS=a|b).
cmake_policy(VERSION 3.25)
set(failures "")

file(GLOB core_files ${SOURCE_DIR}/platform/kit/*.h ${SOURCE_DIR}/platform/kit/*.cpp
     ${SOURCE_DIR}/platform/app/*.h ${SOURCE_DIR}/platform/app/*.cpp)
file(GLOB model_files ${SOURCE_DIR}/components/*.h ${SOURCE_DIR}/components/*.cpp
     ${SOURCE_DIR}/demo/Unit1.h ${SOURCE_DIR}/demo/Unit1.cpp ${SOURCE_DIR}/demo/Resources.h
     ${SOURCE_DIR}/demo/Resources.cpp)
foreach(file IN LISTS core_files model_files)
  file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS includes)
    if(line MATCHES "<Q[A-Za-z]*>|<Qt[A-Za-z]*/|\"(\\.\\./)*(platform/)?qt/|\"Q[A-Za-z]*\\.h\"")
      list(APPEND failures "${file}: ${line}")
    endif()
  endforeach()
endforeach()

# The controls' kit (platform/kit, its backend platform/qt/kit, the two controls) includes
# nothing of the application's part: the widget library links the kit alone. The controls'
# property table is streaming's, compiled with it.
file(GLOB kit_files ${SOURCE_DIR}/platform/kit/*.h ${SOURCE_DIR}/platform/kit/*.cpp
     ${SOURCE_DIR}/platform/qt/kit/*.h ${SOURCE_DIR}/platform/qt/kit/*.cpp
     ${SOURCE_DIR}/components/Lxgauge.* ${SOURCE_DIR}/components/Lxverlbl.* ${SOURCE_DIR}/components/Factor13.*)
list(FILTER kit_files EXCLUDE REGEX "/ControlsProps\\.cpp$")
foreach(file IN LISTS kit_files)
  file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS includes)
    if(line MATCHES "\"(platform/(qt/)?|\\.\\./)app/")
      list(APPEND failures "${file} (the kit): ${line}")
    endif()
  endforeach()
endforeach()

# The widget library links the controls and the kit with its Qt backend, nothing of the
# application's part.
string(REPLACE "|" ";" widget_links "${WIDGET_LINKS}")
foreach(lib IN LISTS widget_links)
  if(lib MATCHES "^LXGauge_(App|QtApp|Core|Qt|Platform|Components|ComponentProps)$")
    list(APPEND failures "LXGauge_Widgets links ${lib}, which is the application's")
  endif()
endforeach()
if(DEFINED WIDGET_LINKS AND NOT "LXGauge_QtKit" IN_LIST widget_links)
  list(APPEND failures "LXGauge_Widgets does not link LXGauge_QtKit (links: ${WIDGET_LINKS})")
endif()

string(REPLACE "|" ";" core_links "${CORE_LINKS}")
foreach(lib IN LISTS core_links)
  if(lib MATCHES "Qt|LXGauge_Qt")
    list(APPEND failures "LXGauge_Core links ${lib}")
  endif()
endforeach()
string(REPLACE "|" ";" core_includes "${CORE_INCLUDES}")
foreach(dir IN LISTS core_includes)
  if(dir MATCHES "[Qq]t6|/Qt[A-Z]")
    list(APPEND failures "LXGauge_Core includes ${dir}")
  endif()
endforeach()

set(commands ${BINARY_DIR}/compile_commands.json)
if(NOT EXISTS ${commands})
  list(APPEND failures "no ${commands} (the build exports its compile commands)")
else()
  file(READ ${commands} json)
  string(JSON count LENGTH "${json}")
  set(seen 0)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON source GET "${json}" ${i} file)
    get_filename_component(folder "${source}" DIRECTORY)
    if(NOT folder MATCHES "^${SOURCE_DIR}/platform/(kit|app)$" OR NOT source MATCHES "\\.cpp$")
      continue()
    endif()
    string(JSON command ERROR_VARIABLE no_command GET "${json}" ${i} command)
    if(no_command)
      string(JSON command GET "${json}" ${i} arguments)
    endif()
    math(EXPR seen "${seen} + 1")
    if(command MATCHES "[Qq]t6|/QtCore|/QtGui|/QtWidgets")
      list(APPEND failures "${source} is compiled with Qt's include path")
    endif()
  endforeach()
  if(seen EQUAL 0)
    list(APPEND failures "no core source in ${commands}")
  endif()
endif()

if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "The platform core reaches the toolkit:\n  ${text}")
endif()
list(LENGTH core_files n)
message(STATUS "The platform core (${n} files) is free of the toolkit")
