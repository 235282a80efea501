# Shared helpers for the build.

set(KT_TEST_DATA_DIR ${PROJECT_SOURCE_DIR}/tests/data)
get_filename_component(KT_REFERENCE_DIR ${PROJECT_SOURCE_DIR}/../shared/reference ABSOLUTE)

# kt_add_test(NAME SOURCES ... LIBS ... [LABELS ...] [GUI])
# One GoogleTest executable per library; each test case becomes a CTest test.
# GUI tests run with the offscreen platform and carry the label "gui".
function(kt_add_test name)
  cmake_parse_arguments(T "GUI" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    KT_TEST_DATA_DIR="${KT_TEST_DATA_DIR}"
    KT_REFERENCE_DIR="${KT_REFERENCE_DIR}"
    KT_BIN_DIR="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}"
    KT_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  set(labels ${T_LABELS})
  set(env "")
  if(T_GUI)
    list(APPEND labels gui)
  endif()
  list(APPEND env QT_QPA_PLATFORM=offscreen)
  set(props ENVIRONMENT "${env}")
  if(labels)
    list(APPEND props LABELS "${labels}")
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ${props})
endfunction()

# kt_add_bench(NAME SOURCES ... LIBS ...): built with the rest, never run by ctest.
function(kt_add_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT KT_BUILD_BENCH)
    return()
  endif()
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark)
endfunction()

# kt_add_converter(NAME LIBS ... [UI lib...] [EDITOR program] [DEFINITION fn HEADER file])
# One converter of the shared wizard, from its folder importers/NAME:
# - its readers and values as the library kt_NAME (every source of the
#   folder; LIBS are what they use);
# - its program NAME, built from the one converter main (programs/converter)
#   with its definition, <Name>::ConverterDef() of
#   importers/NAME/<Name>Converter.h unless DEFINITION and HEADER name another
#   (a definition that needs the UI libraries, which the program links);
# - its editor, built with it: the files page starts it from the program folder;
# - its entry in kt_drive (tests/e2e), which runs the definition through the
#   shared converter driver unless tests/e2e/Drive<Name>.cpp drives it.
function(kt_add_converter name)
  cmake_parse_arguments(C "" "EDITOR;DEFINITION;HEADER" "LIBS;UI" ${ARGN})
  if(C_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "kt_add_converter(${name}): unknown arguments ${C_UNPARSED_ARGUMENTS}")
  endif()
  string(SUBSTRING ${name} 0 1 first)
  string(TOUPPER ${first} first)
  string(SUBSTRING ${name} 1 -1 rest)
  set(Name ${first}${rest})
  set(folder ${PROJECT_SOURCE_DIR}/importers/${name})
  if(NOT C_DEFINITION)
    set(C_DEFINITION ${Name}::ConverterDef)
  endif()
  if(NOT C_HEADER)
    set(C_HEADER importers/${name}/${Name}Converter.h)
  endif()
  if(NOT EXISTS ${PROJECT_SOURCE_DIR}/${C_HEADER})
    message(FATAL_ERROR "kt_add_converter(${name}): no header ${C_HEADER}")
  endif()

  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h)
  add_library(kt_${name} STATIC ${sources})
  target_include_directories(kt_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(kt_${name} PUBLIC ${C_LIBS})

  add_executable(${name} ${PROJECT_SOURCE_DIR}/programs/converter/main.cpp)
  target_compile_definitions(${name} PRIVATE
    KT_PROGRAM_NAME="${name}" KT_CONVERTER_HEADER="${C_HEADER}" KT_CONVERTER_DEF=${C_DEFINITION})
  target_link_libraries(${name} PRIVATE kt_${name} ${C_UI} kt_wizard kt_platform_qt)
  if(C_EDITOR)
    add_dependencies(${name} ${C_EDITOR})
  endif()

  set_property(GLOBAL APPEND PROPERTY KT_CONVERTERS ${name})
  set_property(GLOBAL PROPERTY KT_CONVERTER_${name}_HEADER ${C_HEADER})
  set_property(GLOBAL PROPERTY KT_CONVERTER_${name}_DEFINITION ${C_DEFINITION})
  set_property(GLOBAL PROPERTY KT_CONVERTER_${name}_LIBS kt_${name} ${C_UI})
endfunction()
