# The graphics screen in a desktop window and the keyboard that reads the
# window and the terminal together (src/platform/window, the only code that
# talks to SDL). The program links it; the core does not.
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)

file(GLOB mesh3_window_sources CONFIGURE_DEPENDS src/platform/window/*.cpp)
add_library(mesh3_window STATIC ${mesh3_window_sources})
target_link_libraries(mesh3_window PUBLIC mesh3_core PkgConfig::SDL2 PkgConfig::X11 Threads::Threads)
