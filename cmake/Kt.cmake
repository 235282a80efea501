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
