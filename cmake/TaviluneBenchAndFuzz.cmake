# bench/*.cpp form one Google Benchmark executable; each fuzz/*_fuzz.cpp is
# its own libFuzzer target. The benchmarks link every library the build has.
get_property(TAVILUNE_LIBRARIES GLOBAL PROPERTY TAVILUNE_LIBRARIES)
file(GLOB bench_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/bench/*.cpp")
if(TAVILUNE_BUILD_BENCH AND bench_sources)
  # The worlds both the benchmarks and the first-frame helper build, over
  # every library and its test fixtures.
  file(GLOB bench_world_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/bench/worlds/*.cpp")
  add_library(tavilune_bench_worlds STATIC ${bench_world_sources})
  target_compile_options(tavilune_bench_worlds PRIVATE -g1)
  target_link_libraries(tavilune_bench_worlds PUBLIC ${TAVILUNE_LIBRARIES} benchmark::benchmark)
  foreach(library ${TAVILUNE_LIBRARIES})
    if(TARGET ${library}_testing)
      target_link_libraries(tavilune_bench_worlds PUBLIC ${library}_testing)
    endif()
  endforeach()

  add_executable(tavilune_bench ${bench_sources})
  tavilune_quick_test_build(tavilune_bench "${bench_sources}")
  target_link_libraries(tavilune_bench PRIVATE tavilune_bench_worlds benchmark::benchmark_main)

  # The first frame of a new process: the first-frame benchmarks start this
  # helper once an iteration, from the folder they run in.
  add_executable(tavilune_first_frame "${PROJECT_SOURCE_DIR}/bench/first_frame/first_frame_main.cpp")
  target_compile_options(tavilune_first_frame PRIVATE -g1)
  target_link_libraries(tavilune_first_frame PRIVATE tavilune_bench_worlds)
  tavilune_trim_link(tavilune_first_frame)
  add_dependencies(tavilune_bench tavilune_first_frame tavilune)

  # A launch of its own for each iteration of the launch benchmark.
  add_executable(tavilune_launch_turns "${PROJECT_SOURCE_DIR}/bench/launch_turns/launch_turns_main.cpp")
  target_compile_options(tavilune_launch_turns PRIVATE -g1)
  target_link_libraries(tavilune_launch_turns PRIVATE tavilune_bench_worlds)
  tavilune_trim_link(tavilune_launch_turns)
  add_dependencies(tavilune_bench tavilune_launch_turns)
  # The memory benchmarks run the examples' scenarios.
  target_compile_definitions(tavilune_bench PRIVATE TAVILUNE_EXAMPLES_DIR="${PROJECT_SOURCE_DIR}/examples")
endif()

if(TAVILUNE_FUZZ)
  # The fuzz targets read files and text: they need the lower libraries and a
  # few readers from the upper ones, not the views and the application, which
  # are three quarters of the code. So the upper readers are compiled here on
  # their own, and the fuzz build preset builds only tavilune_fuzzers. A fuzz
  # link that ends in an undefined reference names the file to add to
  # TaviluneFuzzReaders.cmake.
  add_library(tavilune_fuzz_readers STATIC ${TAVILUNE_FUZZ_READER_SOURCES})
  # Their headers' include folders, without building the libraries themselves.
  foreach(library ${TAVILUNE_LIBRARIES})
    target_include_directories(tavilune_fuzz_readers PRIVATE
      $<TARGET_PROPERTY:${library},INCLUDE_DIRECTORIES>)
  endforeach()
  target_link_libraries(tavilune_fuzz_readers PUBLIC tavilune_core tavilune_platform)
  get_target_property(fuzz_reader_sources tavilune_fuzz_readers SOURCES)
  tavilune_compile_in_batches(tavilune_fuzz_readers "${fuzz_reader_sources}" ${TAVILUNE_LIBRARY_UNITY_BATCH})
  # Only what the fuzz targets link carries the fuzzer's coverage, so the
  # sanitizer tree builds its tests and the fuzz targets from one compile of
  # each library, the readers' included.
  foreach(fuzzed tavilune_base tavilune_core tavilune_platform tavilune_fuzz_readers)
    target_compile_options(${fuzzed} PRIVATE -fsanitize=fuzzer-no-link)
  endforeach()

  add_custom_target(tavilune_fuzzers)
  file(GLOB fuzz_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/fuzz/*_fuzz.cpp")
  foreach(source ${fuzz_sources})
    get_filename_component(name "${source}" NAME_WE)
    add_executable(${name} "${source}")
    target_link_libraries(${name} PRIVATE tavilune_fuzz_readers)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    add_dependencies(tavilune_fuzzers ${name})
  endforeach()
endif()
