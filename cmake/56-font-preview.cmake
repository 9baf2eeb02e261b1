# mesh3_font_preview: prints text drawn with data/font8x8.txt on the terminal.
add_executable(mesh3_font_preview tools/font_preview.cpp tests/support/font_sheet.cpp)
target_include_directories(mesh3_font_preview PRIVATE tests)
target_compile_definitions(mesh3_font_preview PRIVATE MESH3_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
