# The PC screen's 8x16 font header, written at build time by the host tool
# tools/make_pc_font.cpp from the readable font data/font8x16.txt.
add_executable(mesh3_make_pc_font tools/make_pc_font.cpp tools/driver_sources.cpp src/screen/driver_format.cpp)
target_include_directories(mesh3_make_pc_font PRIVATE src tools)
target_link_libraries(mesh3_make_pc_font PRIVATE mesh3_build_flags)

set(mesh3_pc_font_source ${CMAKE_SOURCE_DIR}/data/font8x16.txt)
set(mesh3_pc_font_header ${CMAKE_BINARY_DIR}/generated/pc_screen_font.h)
add_custom_command(
  OUTPUT ${mesh3_pc_font_header}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND mesh3_make_pc_font ${mesh3_pc_font_source} ${mesh3_pc_font_header}
  DEPENDS mesh3_make_pc_font ${mesh3_pc_font_source}
  COMMENT "Writing the PC screen's 8x16 font"
  VERBATIM)
add_custom_target(mesh3_pc_font DEPENDS ${mesh3_pc_font_header})
