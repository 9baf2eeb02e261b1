# Tests of the window (tests/window): their own program, since they link SDL
# and start virtual X servers (Xvfb) of their own; ctest label `window`.
# The screenshots are read back from the X server with Xlib.
find_program(MESH3_XVFB Xvfb)

file(GLOB mesh3_window_tests CONFIGURE_DEPENDS tests/window/*.cpp)
add_executable(mesh3_window_tests ${mesh3_window_tests})
target_include_directories(mesh3_window_tests PRIVATE tests)
target_link_libraries(mesh3_window_tests PRIVATE mesh3_window GTest::gtest_main)
target_compile_definitions(mesh3_window_tests PRIVATE MESH3_XVFB="${MESH3_XVFB}")
# Under the sanitizers the window's system libraries (the display connection,
# the desktop bus) keep allocations to the end of the process; leak reports
# would be theirs, not ours, so leak detection is off for these tests only.
set(mesh3_window_test_environment "")
if(MESH3_SANITIZE)
  set(mesh3_window_test_environment "ASAN_OPTIONS=detect_leaks=0")
endif()
# Each test starts its own X server and waits on it against deadlines; they
# run one at a time, away from the rest of the suite, so that a loaded
# machine cannot make them miss those.
gtest_discover_tests(mesh3_window_tests DISCOVERY_TIMEOUT 60
                     PROPERTIES LABELS window RUN_SERIAL TRUE ENVIRONMENT "${mesh3_window_test_environment}")
