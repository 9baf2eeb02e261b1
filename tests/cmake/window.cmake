# The window under virtual X servers (Xvfb), ctest label `window`:
#   tests/window/support   the Xvfb starter, a watcher's X connection with
#                          screenshots (Xlib), PNG pictures and their
#                          comparison; shared with mesh3_window_bench
#   tests/window/*.cpp     the window display and keyboard, in-process
#   tests/window/e2e       mesh3 on a pseudo-terminal with its results window,
#                          compared pixel for pixel with what mesh3-record
#                          keeps of the same run
find_program(MESH3_XVFB Xvfb)
pkg_check_modules(XTST REQUIRED IMPORTED_TARGET xtst)

file(GLOB mesh3_window_test_support_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/window/support/*.cpp)
add_library(mesh3_window_test_support STATIC ${mesh3_window_test_support_sources})
target_include_directories(mesh3_window_test_support PUBLIC ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(mesh3_window_test_support PUBLIC mesh3_core mesh3_e2e_support PkgConfig::X11 PkgConfig::XTST
                                                        PkgConfig::PNG)
target_compile_definitions(mesh3_window_test_support PRIVATE MESH3_XVFB="${MESH3_XVFB}")

# Under the sanitizers the window's system libraries (the display connection,
# the desktop bus) keep allocations to the end of the process; leak reports
# would be theirs, not ours, so leak detection is off for these tests only.
set(mesh3_window_test_environment "")
if(MESH3_SANITIZE)
  set(mesh3_window_test_environment "ASAN_OPTIONS=detect_leaks=0")
endif()

file(GLOB mesh3_window_tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/window/*.cpp)
add_executable(mesh3_window_tests ${mesh3_window_tests})
target_link_libraries(mesh3_window_tests PRIVATE mesh3_window mesh3_window_test_support GTest::gtest_main)
target_compile_definitions(mesh3_window_tests PRIVATE MESH3_XVFB="${MESH3_XVFB}"
                           MESH3_WINDOW_MODULE="$<TARGET_FILE:mesh3_window_module>")
add_dependencies(mesh3_window_tests mesh3_window_module)
# Each test starts its own X server and waits on it against deadlines; they
# run one at a time, away from the rest of the suite, so that a loaded
# machine cannot make them miss those.
gtest_discover_tests(mesh3_window_tests DISCOVERY_TIMEOUT 60
                     PROPERTIES LABELS window RUN_SERIAL TRUE ENVIRONMENT "${mesh3_window_test_environment}")

# A library preloaded into mesh3 by a test, so that it cannot create threads.
add_library(mesh3_no_new_threads MODULE ${CMAKE_SOURCE_DIR}/tests/window/e2e/shims/no_new_threads.c)

file(GLOB mesh3_window_e2e_tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/window/e2e/*_test.cpp)
add_executable(mesh3_window_e2e_tests ${mesh3_window_e2e_tests})
target_link_libraries(mesh3_window_e2e_tests PRIVATE mesh3_window_test_support GTest::gtest_main)
target_compile_definitions(mesh3_window_e2e_tests PRIVATE
                           MESH3_PROGRAM="$<TARGET_FILE:mesh3>" MESH3_RECORD="$<TARGET_FILE:mesh3-record>"
                           MESH3_NO_NEW_THREADS="$<TARGET_FILE:mesh3_no_new_threads>"
                           MESH3_MODULE_FROM_PROGRAMS="${mesh3_window_module_from_programs}"
                           MESH3_DATA_FROM_PROGRAMS="${mesh3_data_from_programs}")
add_dependencies(mesh3_window_e2e_tests mesh3 mesh3-record mesh3_no_new_threads)
# The whole program with its window is timed against deadlines; it runs alone
# so that a loaded machine cannot stretch its start past them.
gtest_discover_tests(mesh3_window_e2e_tests DISCOVERY_TIMEOUT 60
                     PROPERTIES LABELS window TIMEOUT 120 RUN_SERIAL TRUE
                                ENVIRONMENT "${mesh3_window_test_environment}")
