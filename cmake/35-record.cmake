# PNG pictures of the graphics screen (src/platform/headless/png_writer.*,
# part of the core) and mesh3-record, which runs the program headless and
# keeps its screens. The recorder lands beside mesh3 in the build folder.
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
target_link_libraries(mesh3_core PUBLIC PkgConfig::PNG)

add_executable(mesh3-record src/record/main.cpp)
target_link_libraries(mesh3-record PRIVATE mesh3_core)
set_target_properties(mesh3-record PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
