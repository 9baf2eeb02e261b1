# The results screen shown in a terminal (tests/terminal_graphics, ctest label
# `terminal-graphics`): the built mesh3 on pseudo-terminals that answer like
# terminals with and without pictures, and under real terminal programs
# (xterm, kitty) on a virtual X server; the pictures decoded independently
# and compared with mesh3-record's. The pictures and the X server come from
# the window tests' helpers.
file(GLOB mesh3_terminal_graphics_support_sources CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/tests/terminal_graphics/support/*.cpp)
add_library(mesh3_terminal_graphics_test_support STATIC ${mesh3_terminal_graphics_support_sources})
target_include_directories(mesh3_terminal_graphics_test_support PUBLIC ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(mesh3_terminal_graphics_test_support PUBLIC mesh3_window_test_support)

# The tests and the steps they share (picture_run), which run the built programs.
file(GLOB mesh3_terminal_graphics_tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/terminal_graphics/e2e/*.cpp)
add_executable(mesh3_terminal_graphics_tests ${mesh3_terminal_graphics_tests})
target_link_libraries(mesh3_terminal_graphics_tests PRIVATE mesh3_terminal_graphics_test_support GTest::gtest_main)
target_compile_definitions(mesh3_terminal_graphics_tests PRIVATE
                           MESH3_PROGRAM="$<TARGET_FILE:mesh3>" MESH3_RECORD="$<TARGET_FILE:mesh3-record>")
add_dependencies(mesh3_terminal_graphics_tests mesh3 mesh3-record)
# The real terminals start X servers and wait on them against deadlines; the
# tests run one at a time, away from the rest of the suite.
gtest_discover_tests(mesh3_terminal_graphics_tests DISCOVERY_TIMEOUT 60
                     PROPERTIES LABELS terminal-graphics TIMEOUT 180 RUN_SERIAL TRUE
                                ENVIRONMENT "${mesh3_window_test_environment}")
