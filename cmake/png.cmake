# PNG pictures of the graphics screen (src/platform/headless/png_writer.*), a
# library of its own so that only the programs that write PNG link libpng.
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
add_library(mesh3_png STATIC src/platform/headless/png_writer.cpp)
target_link_libraries(mesh3_png PUBLIC mesh3_core PkgConfig::PNG)
