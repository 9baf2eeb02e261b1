# Unit and in-process tests: every *_test.cpp under tests/ except the
# end-to-end ones (tests/e2e, tests/terminal_graphics), which run the built
# programs, the window tests (tests/window, their own program) and the fuzz
# targets (tests/fuzz). Shared
# test helpers live in tests/support. The tests also check the readers of the
# driver's readable sources (tools/driver_sources.*), which only the build's
# tool uses otherwise, and read files of the source tree (the drawn font).
file(GLOB_RECURSE mesh3_test_support_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
file(GLOB_RECURSE mesh3_unit_tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*_test.cpp)
list(FILTER mesh3_unit_tests EXCLUDE REGEX "/tests/(e2e|fuzz|window|terminal_graphics)/")
add_executable(mesh3_tests ${mesh3_unit_tests} ${mesh3_test_support_sources}
               ${CMAKE_SOURCE_DIR}/tools/driver_sources.cpp)
target_include_directories(mesh3_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/tools)
# The PNG writer's tests decode its pictures with libpng itself.
target_link_libraries(mesh3_tests PRIVATE mesh3_core mesh3_png mesh3_screen_recorder mesh3_terminal_graphics
                      PkgConfig::PNG GTest::gtest_main)
target_compile_definitions(mesh3_tests PRIVATE MESH3_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
gtest_discover_tests(mesh3_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit)

# mesh3_font_preview: prints text drawn with data/font8x8.txt on the terminal.
add_executable(mesh3_font_preview ${CMAKE_SOURCE_DIR}/tools/font_preview.cpp
               ${CMAKE_SOURCE_DIR}/tests/support/font_sheet.cpp)
target_include_directories(mesh3_font_preview PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_compile_definitions(mesh3_font_preview PRIVATE MESH3_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
