# The real programs under a virtual X server (tests/window/e2e, ctest label
# `window`): mesh3 on a pseudo-terminal with its results window, compared
# pixel for pixel with what mesh3-record keeps of the same run. Their helpers
# (tests/window/support: the Xvfb starter, a watcher's X connection with
# screenshots, PNG pictures and their comparison) are shared with the window
# tests and with mesh3_window_bench (bench/window), which times the window's
# first frame and measures a whole run's peak memory.
file(GLOB mesh3_window_test_support_sources CONFIGURE_DEPENDS tests/window/support/*.cpp)
add_library(mesh3_window_test_support STATIC ${mesh3_window_test_support_sources})
target_include_directories(mesh3_window_test_support PUBLIC tests)
target_link_libraries(mesh3_window_test_support PUBLIC mesh3_core mesh3_e2e_support PkgConfig::X11 PkgConfig::PNG)
target_compile_definitions(mesh3_window_test_support PRIVATE MESH3_XVFB="${MESH3_XVFB}")
target_link_libraries(mesh3_window_tests PRIVATE mesh3_window_test_support)

set(mesh3_window_program_paths
    MESH3_PROGRAM="$<TARGET_FILE:mesh3>" MESH3_RECORD="$<TARGET_FILE:mesh3-record>")

file(GLOB mesh3_window_e2e_tests CONFIGURE_DEPENDS tests/window/e2e/*_test.cpp)
add_executable(mesh3_window_e2e_tests ${mesh3_window_e2e_tests})
target_link_libraries(mesh3_window_e2e_tests PRIVATE mesh3_window_test_support GTest::gtest_main)
target_compile_definitions(mesh3_window_e2e_tests PRIVATE ${mesh3_window_program_paths})
add_dependencies(mesh3_window_e2e_tests mesh3 mesh3-record)
# The whole program with its window is timed against deadlines; it runs alone
# so that a loaded machine cannot stretch its start past them.
gtest_discover_tests(mesh3_window_e2e_tests DISCOVERY_TIMEOUT 60
                     PROPERTIES LABELS window TIMEOUT 120 RUN_SERIAL TRUE
                                ENVIRONMENT "${mesh3_window_test_environment}")

add_executable(mesh3_window_bench bench/window/window_bench.cpp)
target_link_libraries(mesh3_window_bench PRIVATE mesh3_window_test_support)
target_compile_definitions(mesh3_window_bench PRIVATE ${mesh3_window_program_paths})
add_dependencies(mesh3_window_bench mesh3)
