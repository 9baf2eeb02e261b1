# Unit and in-process tests: every *_test.cpp under tests/ except the
# end-to-end ones, which run the built programs and live in tests/e2e.
enable_testing()
find_package(GTest REQUIRED)
include(GoogleTest)

file(GLOB_RECURSE mesh3_test_support CONFIGURE_DEPENDS tests/support/*.cpp)
add_library(mesh3_test_support STATIC ${mesh3_test_support} tests/support/empty.cpp)
target_include_directories(mesh3_test_support PUBLIC tests)
target_link_libraries(mesh3_test_support PUBLIC mesh3_core GTest::gtest)

file(GLOB_RECURSE mesh3_unit_tests CONFIGURE_DEPENDS tests/*_test.cpp)
list(FILTER mesh3_unit_tests EXCLUDE REGEX "/tests/(e2e|fuzz)/")
add_executable(mesh3_tests ${mesh3_unit_tests})
target_link_libraries(mesh3_tests PRIVATE mesh3_test_support GTest::gtest_main)
gtest_discover_tests(mesh3_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit)
