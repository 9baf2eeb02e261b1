# The tests also check the readers of the driver's readable sources, which
# only the build's tool uses otherwise.
target_sources(mesh3_tests PRIVATE ${CMAKE_SOURCE_DIR}/tools/driver_sources.cpp)
target_include_directories(mesh3_tests PRIVATE ${CMAKE_SOURCE_DIR}/tools)
