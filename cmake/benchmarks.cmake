# Benchmarks (MESH3_BENCHMARKS=ON), run by `make bench`:
#   mesh3_bench         Real and the text forms against double and the C
#                       library, the results screen (bench/*.cpp)
#   mesh3_window_bench  Enter to the window's first frame and a whole run's
#                       peak memory (bench/window), built where the tests'
#                       window support is (MESH3_TESTS=ON)
find_package(benchmark REQUIRED)
file(GLOB mesh3_bench_sources CONFIGURE_DEPENDS bench/*.cpp)
add_executable(mesh3_bench ${mesh3_bench_sources})
target_link_libraries(mesh3_bench PRIVATE mesh3_core benchmark::benchmark)

if(TARGET mesh3_window_test_support)
  add_executable(mesh3_window_bench bench/window/window_bench.cpp)
  target_link_libraries(mesh3_window_bench PRIVATE mesh3_window_test_support)
  target_compile_definitions(mesh3_window_bench PRIVATE
                             MESH3_PROGRAM="$<TARGET_FILE:mesh3>" MESH3_RECORD="$<TARGET_FILE:mesh3-record>")
  add_dependencies(mesh3_window_bench mesh3)
endif()
