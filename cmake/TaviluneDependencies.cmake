# Every third-party library the build links, found once for all targets.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(ICU 70 REQUIRED COMPONENTS uc i18n data)
find_package(nlohmann_json 3.10 REQUIRED)
pkg_check_modules(UUID REQUIRED IMPORTED_TARGET uuid)

if(TAVILUNE_BUILD_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(TAVILUNE_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
