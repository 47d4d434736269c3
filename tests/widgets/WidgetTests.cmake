# SPDX-License-Identifier: MIT
# The widgets' tests (included from tests/CMakeLists.txt): one program linking the widget
# library, which loads the Designer plugin from the build tree; and, in builds without
# sanitizers, a test that installs the package and builds the example against it.
find_package(Qt6 REQUIRED COMPONENTS UiTools Designer)
# Designer's form editor library (QDesignerComponents, whose header is among QtDesigner's)
# saves the forms that the round trip tests load. Qt's CMake target for it wants Qt's
# private headers; the library itself needs nothing beyond qt6-tools-dev.
find_library(LX_DESIGNER_COMPONENTS_LIBRARY NAMES Qt6DesignerComponents REQUIRED
  HINTS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_LIBS})
# Two programs. widgets_tests uses the shipped library as a Qt program does (the Designer
# plugin, forms, the installed package). The library exports the two widget classes
# alone, so the tests that reach the hosted control inside a widget (its properties, its
# events, its accessibility, a popup menu the widget library leaves to programs that have
# menus) are widgets_model_tests, with the widgets compiled in and the platform's Qt
# backend registered.
set(LX_WIDGET_MODEL_TESTS WidgetAccessibilityTest.cpp WidgetEventsTest.cpp WidgetHostingTest.cpp
  WidgetPropertiesTest.cpp
  WidgetRepaintTest.cpp
  WidgetScrollMemoryTest.cpp)
list(TRANSFORM LX_WIDGET_MODEL_TESTS PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/widgets/)
list(APPEND LX_SEPARATE_TEST_SOURCES ${LX_WIDGET_MODEL_TESTS})
add_executable(widgets_model_tests ${LX_WIDGET_MODEL_TESTS})
target_include_directories(widgets_model_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(widgets_model_tests PRIVATE LXGauge_TestMainQt LXGauge_WidgetsStatic LXGauge_Qt
  Qt6::Widgets Qt6::Test)
lx_discover(widgets_model_tests qt ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
# The tests that install the package and build against it are labelled package.
set(LX_TEST_SPLIT "InstalledPackage.*")
set(LX_TEST_SPLIT_LABEL package)
set(widgets_tests_SOURCES DesignerPluginTest.cpp DesignerRoundTripTest.cpp PackageTest.cpp)
lx_test_program(widgets_tests widgets LXGauge_Widgets Qt6::UiTools Qt6::Designer ${LX_DESIGNER_COMPONENTS_LIBRARY})
unset(LX_TEST_SPLIT)
unset(LX_TEST_SPLIT_LABEL)
target_include_directories(widgets_tests PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/widgets)
target_compile_definitions(widgets_tests PRIVATE
  LX_PLUGIN_DIR="${PROJECT_BINARY_DIR}/plugins/designer"
  LX_EXAMPLE_DIR="${PROJECT_SOURCE_DIR}/examples/gauge-window")
if(TARGET LXGauge_DesignerPlugin)
  add_dependencies(widgets_tests LXGauge_DesignerPlugin)
endif()

# A sanitized library cannot be loaded by a program built without the sanitizers, so the
# package test is compiled in the plain build only.
if(NOT LX_SANITIZE AND LX_INSTALL)
  target_compile_definitions(widgets_tests PRIVATE
    LX_PACKAGE_BUILD_DIR="${PROJECT_BINARY_DIR}"
    LX_CMAKE_COMMAND="${CMAKE_COMMAND}"
    LX_CMAKE_GENERATOR="${CMAKE_GENERATOR}"
    LX_CXX_COMPILER="${CMAKE_CXX_COMPILER}"
    LX_CMAKE_PACKAGE_DIR="${CMAKE_INSTALL_LIBDIR}/cmake/LXGauge"
    LX_CONSUMER_DIR="${CMAKE_CURRENT_SOURCE_DIR}/widgets/consumer"
    LX_INSTALLED_PLUGIN_DIR="${LX_DESIGNER_PLUGIN_DIR}")
endif()

# The other faces from the installed package: a QML scene and a Python program.
if(NOT LX_SANITIZE AND LX_INSTALL AND TARGET lxgaugequickplugin)
  target_compile_definitions(widgets_tests PRIVATE
    LX_QUICK_EXAMPLE_DIR="${PROJECT_SOURCE_DIR}/examples/gauge-quick"
    LX_QML_DIR="${LX_QML_DIR}")
  add_dependencies(widgets_tests lxgaugequickplugin)
endif()
if(NOT LX_SANITIZE AND LX_INSTALL AND TARGET lxgauge_python)
  get_target_property(interpreter lxgauge_python LX_INTERPRETER)
  target_compile_definitions(widgets_tests PRIVATE
    LX_PYTHON_EXECUTABLE="${interpreter}"
    LX_PYTHON_DIR="${LX_PYTHON_DIR}"
    LX_PYTHON_SCRIPT="${PROJECT_SOURCE_DIR}/tests/python/installed_gauge.py"
    LX_PYTHON_ROWS="${LX_PYTHON_ROWS}")
  add_dependencies(widgets_tests lxgauge_python)
endif()
