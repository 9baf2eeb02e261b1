# Fuzz targets: every tests/fuzz/*_fuzz.cpp is a libFuzzer program run under
# AddressSanitizer and UndefinedBehaviorSanitizer. Only a clang build
# configured with -DMESH3_FUZZ=ON has them (`make fuzz` makes one in
# build-fuzz); there the code under test is compiled once more, instrumented,
# as mesh3_fuzz_core, and the normal build's targets stay as they are.
#
# Each target is also a ctest test with the label fuzz: a short run of
# MESH3_FUZZ_TEST_SECONDS on a copy of its seed corpus tests/fuzz/corpus/<name>
# (scripts/run-fuzzers). `cmake --build <dir> --target mesh3_fuzzers` builds
# them all. Included only where MESH3_FUZZ is on.

if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(WARNING "MESH3_FUZZ needs clang (libFuzzer); this build has no fuzz targets")
else()
  set(MESH3_FUZZ_TEST_SECONDS 15 CACHE STRING "Seconds each fuzz target runs as a ctest test")

  set(mesh3_fuzz_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  file(GLOB mesh3_fuzz_support_sources CONFIGURE_DEPENDS tests/fuzz/*.cpp)
  list(FILTER mesh3_fuzz_support_sources EXCLUDE REGEX "_fuzz\\.cpp$")
  add_library(mesh3_fuzz_core STATIC ${mesh3_core_sources} ${mesh3_fuzz_support_sources})
  target_compile_options(mesh3_fuzz_core PUBLIC ${mesh3_fuzz_sanitizers} -fsanitize=fuzzer-no-link)
  target_include_directories(mesh3_fuzz_core PUBLIC src tests ${CMAKE_CURRENT_BINARY_DIR}/generated)
  target_link_libraries(mesh3_fuzz_core PUBLIC Threads::Threads)
  add_dependencies(mesh3_fuzz_core mesh3_driver mesh3_pc_font)

  add_custom_target(mesh3_fuzzers)
  file(GLOB mesh3_fuzz_targets CONFIGURE_DEPENDS tests/fuzz/*_fuzz.cpp)
  foreach(source IN LISTS mesh3_fuzz_targets)
    get_filename_component(name ${source} NAME_WE)
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE mesh3_fuzz_core)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    add_dependencies(mesh3_fuzzers ${name})
    add_test(NAME ${name}
             COMMAND ${CMAKE_SOURCE_DIR}/scripts/run-fuzzers ${MESH3_FUZZ_TEST_SECONDS} ${CMAKE_BINARY_DIR} ${name})
    math(EXPR mesh3_fuzz_timeout "${MESH3_FUZZ_TEST_SECONDS} * 2 + 60")
    set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT ${mesh3_fuzz_timeout})
  endforeach()
endif()
