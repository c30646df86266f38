# bench/*.cpp form one Google Benchmark executable; each fuzz/*_fuzz.cpp is
# its own libFuzzer target. Both link every library the build has.
get_property(TAVILUNE_LIBRARIES GLOBAL PROPERTY TAVILUNE_LIBRARIES)
file(GLOB bench_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/bench/*.cpp")
if(TAVILUNE_BUILD_BENCH AND bench_sources)
  add_executable(tavilune_bench ${bench_sources})
  target_link_libraries(tavilune_bench PRIVATE ${TAVILUNE_LIBRARIES} benchmark::benchmark_main)
  # Benchmarks build their worlds from the same fixtures as the tests.
  foreach(library ${TAVILUNE_LIBRARIES})
    if(TARGET ${library}_testing)
      target_link_libraries(tavilune_bench PRIVATE ${library}_testing)
    endif()
  endforeach()
endif()

if(TAVILUNE_FUZZ)
  file(GLOB fuzz_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/fuzz/*_fuzz.cpp")
  foreach(source ${fuzz_sources})
    get_filename_component(name "${source}" NAME_WE)
    add_executable(${name} "${source}")
    target_link_libraries(${name} PRIVATE ${TAVILUNE_LIBRARIES})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  endforeach()
endif()
