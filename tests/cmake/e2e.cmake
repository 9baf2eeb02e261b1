# End-to-end tests: programs run as a user would run them, on a pseudo-terminal
# read back through a terminal emulator, or with pipes and no terminal.
#
#   tests/e2e/support        the harness (pty sessions, piped runs), with its own
#                            tests against small shell commands
#   tests/e2e/*_test.cpp     the tests of the built mesh3
#
# Both executables carry the ctest label e2e: `ctest -L e2e`.
pkg_check_modules(VTERM REQUIRED IMPORTED_TARGET vterm)

file(GLOB mesh3_e2e_support_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/e2e/support/*.cpp)
set(mesh3_e2e_support_tests ${mesh3_e2e_support_sources})
list(FILTER mesh3_e2e_support_sources EXCLUDE REGEX "_test\\.cpp$")
list(FILTER mesh3_e2e_support_tests INCLUDE REGEX "_test\\.cpp$")

add_library(mesh3_e2e_support STATIC ${mesh3_e2e_support_sources})
# The picture tools read PNG files and know the palette colours of src/.
target_include_directories(mesh3_e2e_support PUBLIC ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(mesh3_e2e_support PUBLIC PkgConfig::VTERM PkgConfig::PNG util)

add_executable(mesh3_e2e_support_tests ${mesh3_e2e_support_tests})
target_link_libraries(mesh3_e2e_support_tests PRIVATE mesh3_e2e_support GTest::gtest_main)
gtest_discover_tests(mesh3_e2e_support_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS e2e TIMEOUT 60)

# The recorder's pictures are checked against the drawn font, read with the
# build tool's reader.
file(GLOB mesh3_e2e_tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/e2e/*_test.cpp)
add_executable(mesh3_e2e_tests ${mesh3_e2e_tests} ${CMAKE_SOURCE_DIR}/tools/driver_sources.cpp)
target_include_directories(mesh3_e2e_tests PRIVATE ${CMAKE_SOURCE_DIR}/tools)
target_link_libraries(mesh3_e2e_tests PRIVATE mesh3_e2e_support mesh3_core GTest::gtest_main)
target_compile_definitions(mesh3_e2e_tests PRIVATE MESH3_PROGRAM="$<TARGET_FILE:mesh3>"
                           MESH3_RECORD="$<TARGET_FILE:mesh3-record>"
                           MESH3_SOLVE="$<TARGET_FILE:mesh3-solve>" MESH3_VERSION="${PROJECT_VERSION}"
                           MESH3_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                           MESH3_GOLDEN_DIR="${CMAKE_SOURCE_DIR}/tests/e2e/golden")
add_dependencies(mesh3_e2e_tests mesh3 mesh3-record mesh3-solve)
gtest_discover_tests(mesh3_e2e_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS e2e TIMEOUT 60)
