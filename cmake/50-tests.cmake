# Unit and in-process tests: every *_test.cpp under tests/ except the
# end-to-end ones (tests/e2e, tests/terminal_graphics), which run the built
# programs, the window tests (tests/window, their own program) and the fuzz
# targets (tests/fuzz). Shared test helpers live in tests/support.
enable_testing()
find_package(GTest REQUIRED)
include(GoogleTest)

file(GLOB_RECURSE mesh3_test_support_sources CONFIGURE_DEPENDS tests/support/*.cpp)
file(GLOB_RECURSE mesh3_unit_tests CONFIGURE_DEPENDS tests/*_test.cpp)
list(FILTER mesh3_unit_tests EXCLUDE REGEX "/tests/(e2e|fuzz|window|terminal_graphics)/")
add_executable(mesh3_tests ${mesh3_unit_tests} ${mesh3_test_support_sources})
target_include_directories(mesh3_tests PRIVATE tests)
target_link_libraries(mesh3_tests PRIVATE mesh3_core GTest::gtest_main)
gtest_discover_tests(mesh3_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit)
