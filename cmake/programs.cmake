# The two programs, written to the build's output folder beside the driver:
#   mesh3         the program on the terminal, its results screen in a window
#                 (the window module, cmake/window.cmake) or in the terminal;
#                 with --window the whole PC in one window of the same module
#   mesh3-record  the program headless, its screens kept as text and PNG
# The screen recorder (src/platform/headless/screen_recorder.*) is the
# recorder's own library, shared with its tests.
add_library(mesh3_screen_recorder STATIC src/platform/headless/screen_recorder.cpp)
target_link_libraries(mesh3_screen_recorder PUBLIC mesh3_core mesh3_png)

# The programs' relative relocations (their pointers into themselves, a
# couple of thousand with the C++ run-time inside) packed as bitmaps, which
# the dynamic loader applies in a fraction of the time of one entry each.
function(mesh3_program target)
  add_executable(${target} ${ARGN})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  mesh3_link_cxx_runtime_statically(${target})
  target_link_options(${target} PRIVATE -Wl,-z,pack-relative-relocs)
endfunction()

mesh3_program(mesh3 src/main.cpp)
target_link_libraries(mesh3 PRIVATE mesh3_core mesh3_window_loader mesh3_terminal_graphics)
# Built with the program, which loads it from beside itself.
add_dependencies(mesh3 mesh3_window_module)

mesh3_program(mesh3-record src/record/main.cpp)
target_link_libraries(mesh3-record PRIVATE mesh3_core mesh3_screen_recorder)
