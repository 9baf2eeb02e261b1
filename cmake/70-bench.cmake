# Benchmarks: built with the rest, run by `make bench`.
find_package(benchmark REQUIRED)
file(GLOB mesh3_bench_sources CONFIGURE_DEPENDS bench/*.cpp)
if(mesh3_bench_sources)
  add_executable(mesh3_bench ${mesh3_bench_sources})
  target_link_libraries(mesh3_bench PRIVATE mesh3_core benchmark::benchmark)
endif()
