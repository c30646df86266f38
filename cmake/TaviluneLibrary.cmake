# tavilune_add_library(<target> [DEPS <targets>...])
#
# One library per top-level directory. Sources are every .cpp below the
# directory; files ending in _test.cpp form the library's test executable
# <target>_tests, and a testing/ folder holds fixtures shared with other
# libraries' tests (<target>_testing).
function(tavilune_add_library target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  set(dir "${CMAKE_CURRENT_SOURCE_DIR}")

  file(GLOB_RECURSE all_sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  set(lib_sources ${all_sources})
  list(FILTER lib_sources EXCLUDE REGEX "_test\\.cpp$")
  list(FILTER lib_sources EXCLUDE REGEX "/testing/")
  set(test_sources ${all_sources})
  list(FILTER test_sources INCLUDE REGEX "_test\\.cpp$")
  set(fixture_sources ${all_sources})
  list(FILTER fixture_sources INCLUDE REGEX "/testing/")
  list(FILTER fixture_sources EXCLUDE REGEX "_test\\.cpp$")

  add_library(${target} STATIC ${lib_sources})
  target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} Threads::Threads)
  set_property(GLOBAL APPEND PROPERTY TAVILUNE_LIBRARIES ${target})

  if(NOT TAVILUNE_BUILD_TESTS)
    return()
  endif()
  if(fixture_sources)
    add_library(${target}_testing STATIC ${fixture_sources})
    target_link_libraries(${target}_testing PUBLIC ${target} GTest::gtest GTest::gmock)
  endif()
  if(test_sources)
    add_executable(${target}_tests ${test_sources})
    target_link_libraries(${target}_tests PRIVATE ${target} GTest::gtest GTest::gmock GTest::gtest_main)
    if(fixture_sources)
      target_link_libraries(${target}_tests PRIVATE ${target}_testing)
    endif()
    # The view layer's fixtures (the reviewed pictures) serve every library above it.
    if(TARGET tavilune_ui_testing AND NOT target STREQUAL "tavilune_ui")
      target_link_libraries(${target}_tests PRIVATE tavilune_ui_testing)
    endif()
    gtest_discover_tests(${target}_tests DISCOVERY_MODE PRE_TEST)
  endif()
endfunction()
