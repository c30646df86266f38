# Every third-party library the build links, found once for all targets.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(ICU 70 REQUIRED COMPONENTS uc i18n data)
find_package(nlohmann_json 3.10 REQUIRED)
pkg_check_modules(UUID REQUIRED IMPORTED_TARGET uuid)
pkg_check_modules(GDK_PIXBUF REQUIRED IMPORTED_TARGET gdk-pixbuf-2.0)

if(TAVILUNE_BUILD_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(TAVILUNE_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()

# Drawing views to pictures, text shaping and measurement.
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
pkg_check_modules(PANGOCAIRO REQUIRED IMPORTED_TARGET pangocairo)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
# Pictures too large to hold are written to PNG a band of rows at a time.
pkg_check_modules(LIBPNG REQUIRED IMPORTED_TARGET libpng)

# Text recognition of a screen still; its engine's threads come from OpenMP,
# which the recogniser holds to one.
pkg_check_modules(TESSERACT REQUIRED IMPORTED_TARGET tesseract lept)
# Tesseract runs on GCC's OpenMP runtime: a clang build calls that same
# runtime rather than load LLVM's beside it, whose thread count the engine
# would never see.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(OpenMP_CXX_FLAGS "-fopenmp=libgomp" CACHE STRING "OpenMP flags")
  set(OpenMP_CXX_LIB_NAMES "gomp" CACHE STRING "OpenMP libraries")
  set(OpenMP_gomp_LIBRARY "gomp" CACHE STRING "GCC's OpenMP runtime")
endif()
find_package(OpenMP REQUIRED COMPONENTS CXX)

# Phone numbers in a text, for the data detector.
find_path(PHONENUMBER_INCLUDE_DIR phonenumbers/phonenumbermatcher.h REQUIRED)
find_library(PHONENUMBER_LIBRARY phonenumber REQUIRED)
add_library(Tavilune::phonenumber INTERFACE IMPORTED)
target_include_directories(Tavilune::phonenumber INTERFACE "${PHONENUMBER_INCLUDE_DIR}")
target_link_libraries(Tavilune::phonenumber INTERFACE "${PHONENUMBER_LIBRARY}")

# The top-level domains the data detector knows a bare host by, read from
# Debian's public suffix list.
find_file(TAVILUNE_PUBLIC_SUFFIX_LIST public_suffix_list.dat PATHS /usr/share/publicsuffix
          NO_DEFAULT_PATH REQUIRED)
