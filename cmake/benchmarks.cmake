# Benchmarks (MESH3_BENCHMARKS=ON), run by `make bench`:
#   mesh3_bench         Real and the text forms against double and the C
#                       library, the results screen (bench/*.cpp)
#   mesh3_start_bench   mesh3's start-up, whole run, peak memory and shared
#                       libraries against /bin/true and a plain C solver
#                       (bench/start), built where the tests' process
#                       support is (MESH3_TESTS=ON)
#   mesh3_file_read_bench  100 MiB of blank lines in Coef.txt against cat
#                       (bench/io), likewise
#   mesh3_paste_bench   a 1 MiB paste at the prompt on a pseudo-terminal
#                       against cat on one (bench/io), likewise
#   mesh3_window_bench  Enter to the window's first frame, step by step, and
#                       a windowed run's peak memory (bench/window), built
#                       where the tests' window support is (MESH3_TESTS=ON)
#   mesh3_terminal_graphics_bench  bytes and Enter to the last byte of the
#                       picture for each kind of picture in the terminal, at
#                       1x and 2x (bench/terminal_graphics), likewise
find_package(benchmark REQUIRED)
file(GLOB mesh3_bench_sources CONFIGURE_DEPENDS bench/*.cpp)
add_executable(mesh3_bench ${mesh3_bench_sources})
target_link_libraries(mesh3_bench PRIVATE mesh3_core benchmark::benchmark)

if(TARGET mesh3_e2e_support)
  add_library(mesh3_bench_processes STATIC bench/support/bench_processes.cpp)
  target_include_directories(mesh3_bench_processes PUBLIC bench)
  target_link_libraries(mesh3_bench_processes PUBLIC mesh3_e2e_support)
  add_executable(mesh3_plain_solver bench/start/plain_solver.c)
  add_executable(mesh3_peak_memory bench/start/peak_memory.c)
  # The sanitizers' run-times cannot be linked statically; their builds
  # are not measured anyway.
  if(NOT MESH3_SANITIZE AND NOT MESH3_TSAN)
    target_link_options(mesh3_peak_memory PRIVATE -static)
  endif()
  add_executable(mesh3_start_bench bench/start/start_bench.cpp)
  target_link_libraries(mesh3_start_bench PRIVATE mesh3_bench_processes)
  target_compile_definitions(mesh3_start_bench PRIVATE
                             MESH3_PROGRAM="$<TARGET_FILE:mesh3>" MESH3_PLAIN_SOLVER="$<TARGET_FILE:mesh3_plain_solver>"
                             MESH3_PEAK_MEMORY="$<TARGET_FILE:mesh3_peak_memory>")
  add_dependencies(mesh3_start_bench mesh3 mesh3_plain_solver mesh3_peak_memory)
  foreach(io_bench file_read paste)
    add_executable(mesh3_${io_bench}_bench bench/io/${io_bench}_bench.cpp)
    target_link_libraries(mesh3_${io_bench}_bench PRIVATE mesh3_bench_processes)
    target_compile_definitions(mesh3_${io_bench}_bench PRIVATE MESH3_PROGRAM="$<TARGET_FILE:mesh3>")
    add_dependencies(mesh3_${io_bench}_bench mesh3)
  endforeach()
endif()

if(TARGET mesh3_window_test_support)
  # SDL's headers only: the steps take SDL from the module they load.
  add_executable(mesh3_window_bench bench/window/window_bench.cpp bench/window/window_steps.cpp)
  target_include_directories(mesh3_window_bench PRIVATE ${SDL2_INCLUDE_DIRS})
  target_link_libraries(mesh3_window_bench PRIVATE mesh3_window_test_support ${CMAKE_DL_LIBS})
  target_compile_definitions(mesh3_window_bench PRIVATE
                             MESH3_PROGRAM="$<TARGET_FILE:mesh3>" MESH3_RECORD="$<TARGET_FILE:mesh3-record>"
                             MESH3_WINDOW_MODULE="$<TARGET_FILE:mesh3_window_module>")
  add_dependencies(mesh3_window_bench mesh3 mesh3_window_module)
endif()

if(TARGET mesh3_terminal_graphics_test_support)
  add_executable(mesh3_terminal_graphics_bench bench/terminal_graphics/terminal_graphics_bench.cpp)
  target_link_libraries(mesh3_terminal_graphics_bench PRIVATE mesh3_terminal_graphics_test_support)
  target_compile_definitions(mesh3_terminal_graphics_bench PRIVATE MESH3_PROGRAM="$<TARGET_FILE:mesh3>")
  add_dependencies(mesh3_terminal_graphics_bench mesh3)
endif()
