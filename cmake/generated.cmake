# mesh3_generated: the headers written at build time into generated/ (the
# program's version, the teletype font, the PC screen's font, where the
# driver file is), for the targets that include them, with the driver file
# built before any of them.
add_library(mesh3_generated INTERFACE)
target_include_directories(mesh3_generated INTERFACE ${CMAKE_BINARY_DIR}/generated)
add_dependencies(mesh3_generated mesh3_driver mesh3_pc_font)
