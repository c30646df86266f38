# tavilune_add_library(<target> [DEPS <targets>...] [TEST_SHARDS <n>]
#                      [PRECOMPILE <headers>...] [TEST_PRECOMPILE <headers>...])
#
# One library per top-level directory. Sources are every .cpp below the
# directory; files ending in _test.cpp form the library's test executable
# <target>_tests, and a testing/ folder holds fixtures shared with other
# libraries' tests (<target>_testing).
# CTest runs a test executable as TEST_SHARDS processes (GoogleTest's own
# sharding, 1 when not given), not one process per test case: starting a
# process per case cost more than the cases themselves, the more so under the
# sanitizers. Size TEST_SHARDS by the executable's run time, so that two cores
# stay busy to the end. TAVILUNE_TEST_EACH_CASE registers every case as a
# test of its own instead, for `ctest -R` on single cases.
# Sources compile in batches (a unity build): one unit includes several
# files of one directory (at most the batch size, in name order), so a new
# file only ever meets its own directory's. On few cores this roughly halves
# the build, whose time goes mostly to reading the same headers again.
# docs/architecture.md gives the naming rule this asks of file-local helpers.
# Test and benchmark code keeps line tables only (-g1), as the default
# preset's libraries do. A batch size of 1 compiles every file alone,
# for quick rebuilds while editing one library file.
# The batch files name their members relative to the checkout (found through
# the checkout's include folder), never by absolute path: a clone in another
# folder then compiles the very same text and meets the compiler cache.
# With TAVILUNE_PRECOMPILE_HEADERS (the sanitizer tree), the headers most of a
# target's batches include (found in the build's dependency lists, each
# listed only when no other listed one includes it) are compiled once for the
# target: PRECOMPILE for the library, TEST_PRECOMPILE (with GoogleTest's) for
# its tests and fixtures. The default tree keeps compiling every file's own
# includes, so a header that misses one of its includes still fails there.
function(tavilune_precompile target)
  if(TAVILUNE_PRECOMPILE_HEADERS AND ARGN)
    list(TRANSFORM ARGN REPLACE "^([^<].*)$" "\"\\1\"")
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()

set(TAVILUNE_TEST_UNITY_BATCH 16 CACHE STRING "Test files of one directory compiled as one unit")
set(TAVILUNE_LIBRARY_UNITY_BATCH 16 CACHE STRING "Library files of one directory compiled as one unit (1: each alone)")
function(tavilune_compile_in_batches target sources batch_size)
  if(batch_size LESS_EQUAL 1)
    return()
  endif()
  set(groups "")
  foreach(source ${sources})
    get_filename_component(directory "${source}" DIRECTORY)
    file(RELATIVE_PATH group "${PROJECT_SOURCE_DIR}" "${directory}")
    string(MAKE_C_IDENTIFIER "${group}" group)
    list(APPEND groups ${group})
    list(APPEND members_${group} "${source}")
  endforeach()
  list(REMOVE_DUPLICATES groups)
  set(batch_files "")
  foreach(group ${groups})
    # Batches of even size: 17 files make three of 6, 6 and 5.
    list(SORT members_${group})
    list(LENGTH members_${group} count)
    math(EXPR batches "(${count} + ${batch_size} - 1) / ${batch_size}")
    set(index 0)
    foreach(member ${members_${group}})
      math(EXPR batch "${index} * ${batches} / ${count}")
      file(RELATIVE_PATH included "${PROJECT_SOURCE_DIR}" "${member}")
      string(APPEND text_${group}_${batch} "#include \"${included}\"\n")
      math(EXPR index "${index} + 1")
    endforeach()
    math(EXPR last "${batches} - 1")
    foreach(batch RANGE ${last})
      set(batch_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_batches/${group}_${batch}.cpp")
      # Rewritten only when its list changed, so a reconfigure rebuilds nothing.
      file(CONFIGURE OUTPUT "${batch_file}" CONTENT "${text_${group}_${batch}}" @ONLY)
      list(APPEND batch_files "${batch_file}")
    endforeach()
  endforeach()
  # The files stay in the target for editors, compiled only through their batch.
  set_source_files_properties(${sources} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
  target_sources(${target} PRIVATE ${batch_files})
  # GCC takes an included source for a header and warns when a coroutine's
  # frame holds a type of the file's unnamed namespace; each file is still its
  # own unit in meaning, so that warning says nothing here.
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endfunction()

function(tavilune_quick_test_build target sources)
  tavilune_compile_in_batches(${target} "${sources}" ${TAVILUNE_TEST_UNITY_BATCH})
  target_compile_options(${target} PRIVATE -g1)
endfunction()

option(TAVILUNE_TEST_EACH_CASE "Register every GoogleTest case as a CTest test of its own" OFF)
function(tavilune_register_tests target shards)
  if(TAVILUNE_TEST_EACH_CASE)
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST)
    return()
  endif()
  math(EXPR last "${shards} - 1")
  foreach(index RANGE ${last})
    math(EXPR number "${index} + 1")
    set(name "${target}/${number}of${shards}")
    add_test(NAME "${name}" COMMAND ${target})
    # A fresh checkout has no timings for CTest to order by: the shards of the
    # slowest executables, given the most, start first.
    set_tests_properties("${name}" PROPERTIES
      ENVIRONMENT "GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}"
      COST ${shards})
  endforeach()
endfunction()

function(tavilune_add_library target)
  cmake_parse_arguments(ARG "" "TEST_SHARDS" "DEPS;PRECOMPILE;TEST_PRECOMPILE;MODULES" ${ARGN})
  if(NOT ARG_TEST_SHARDS)
    set(ARG_TEST_SHARDS 1)
  endif()
  set(dir "${CMAKE_CURRENT_SOURCE_DIR}")

  file(GLOB_RECURSE all_sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  set(lib_sources ${all_sources})
  # A main.cpp at the top of the folder is an executable's entry point, never
  # the library's: in a batch it would take the place of a test's main.
  list(FILTER lib_sources EXCLUDE REGEX "^${dir}/main\\.cpp$")
  list(FILTER lib_sources EXCLUDE REGEX "_test\\.cpp$")
  list(FILTER lib_sources EXCLUDE REGEX "/testing/")
  # A module's folder holds code the library loads at run time, built on its own.
  foreach(module ${ARG_MODULES})
    list(FILTER lib_sources EXCLUDE REGEX "^${dir}/${module}/")
  endforeach()
  set(test_sources ${all_sources})
  list(FILTER test_sources INCLUDE REGEX "_test\\.cpp$")
  set(fixture_sources ${all_sources})
  list(FILTER fixture_sources INCLUDE REGEX "/testing/")
  list(FILTER fixture_sources EXCLUDE REGEX "_test\\.cpp$")

  # The fuzz targets' readers compile once, with the fuzzer's coverage, in
  # their own library (TaviluneFuzzReaders.cmake), which this one then links.
  list(LENGTH lib_sources all_count)
  if(TAVILUNE_FUZZ)
    list(REMOVE_ITEM lib_sources ${TAVILUNE_FUZZ_READER_SOURCES})
  endif()
  list(LENGTH lib_sources own_count)

  add_library(${target} STATIC ${lib_sources})
  if(NOT own_count EQUAL all_count)
    target_link_libraries(${target} PUBLIC tavilune_fuzz_readers)
  endif()
  tavilune_compile_in_batches(${target} "${lib_sources}" ${TAVILUNE_LIBRARY_UNITY_BATCH})
  tavilune_precompile(${target} ${ARG_PRECOMPILE})
  target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} Threads::Threads)
  set_property(GLOBAL APPEND PROPERTY TAVILUNE_LIBRARIES ${target})

  if(NOT TAVILUNE_BUILD_TESTS)
    return()
  endif()
  set(test_headers "")
  if(ARG_TEST_PRECOMPILE)
    set(test_headers <gtest/gtest.h> <gmock/gmock.h> ${ARG_TEST_PRECOMPILE})
  endif()
  if(fixture_sources)
    add_library(${target}_testing STATIC ${fixture_sources})
    target_link_libraries(${target}_testing PUBLIC ${target} GTest::gtest GTest::gmock)
    tavilune_quick_test_build(${target}_testing "${fixture_sources}")
    tavilune_precompile(${target}_testing ${test_headers})
  endif()
  if(test_sources)
    add_executable(${target}_tests ${test_sources})
    tavilune_quick_test_build(${target}_tests "${test_sources}")
    if(fixture_sources AND test_headers AND TAVILUNE_PRECOMPILE_HEADERS
       AND NOT CMAKE_BUILD_TYPE STREQUAL "RelWithDebInfo")
      # Outside RelWithDebInfo (whose tests alone compile at -Og, below) the
      # fixtures compile as the tests do: one precompiled header serves both.
      target_precompile_headers(${target}_tests REUSE_FROM ${target}_testing)
    else()
      tavilune_precompile(${target}_tests ${test_headers})
    endif()
    # The cases' own code is not what ships, and -O2 made it half of the
    # default build: it compiles at -Og, a third quicker. The libraries under
    # test and the fixtures the benchmarks share stay at -O2.
    target_compile_options(${target}_tests PRIVATE $<$<CONFIG:RelWithDebInfo>:-Og>)
    target_link_libraries(${target}_tests PRIVATE ${target} GTest::gtest GTest::gmock GTest::gtest_main)
    if(fixture_sources)
      target_link_libraries(${target}_tests PRIVATE ${target}_testing)
    endif()
    # The view layer's fixtures (the reviewed pictures) serve every library above it.
    if(TARGET tavilune_ui_testing AND NOT target STREQUAL "tavilune_ui")
      target_link_libraries(${target}_tests PRIVATE tavilune_ui_testing)
    endif()
    tavilune_register_tests(${target}_tests ${ARG_TEST_SHARDS})
  endif()
endfunction()
