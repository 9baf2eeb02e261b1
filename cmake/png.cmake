# PNG pictures of the graphics screen (src/platform/headless/png_writer.*).
# libpng is not linked: the writer loads it by its soname when it first
# makes a picture (png_library.cpp), so that runs that make none start
# without it and zlib. Only its headers are used here; the Debian package
# names it in its Depends itself, since dpkg-shlibdeps cannot see it.
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
add_library(mesh3_png STATIC src/platform/headless/png_writer.cpp src/platform/headless/png_library.cpp)
target_include_directories(mesh3_png PUBLIC ${PNG_INCLUDE_DIRS})
target_link_libraries(mesh3_png PUBLIC mesh3_core ${CMAKE_DL_LIBS})
