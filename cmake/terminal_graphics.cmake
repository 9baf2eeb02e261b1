# The results screen inline in the terminal (src/platform/terminal_graphics:
# sixel, kitty and iTerm2 images) and the choice of the display a run uses
# (src/display_choice), a library of their own: kitty and iTerm2 images are
# PNG, so it needs the PNG writer.
file(GLOB mesh3_terminal_graphics_sources CONFIGURE_DEPENDS src/platform/terminal_graphics/*.cpp
     src/display_choice/*.cpp)
add_library(mesh3_terminal_graphics STATIC ${mesh3_terminal_graphics_sources})
target_link_libraries(mesh3_terminal_graphics PUBLIC mesh3_core mesh3_png)
