# The graphics screen in a desktop window and the keyboard that reads the
# window and the terminal together (src/platform/window, the only code that
# talks to SDL), built as the window module mesh3-window.so. The program does
# not link it: it loads it when its results screen may open, and only where
# a display server is reachable (src/platform/window_module, the loader), so
# that a run without a window loads neither SDL nor what SDL brings.
#
#   mesh3_window_loader  the loader, the display reachability and the signal
#                        block both sides use; linked by mesh3
#   mesh3_window         the window itself, for the module and the window tests
#   mesh3_window_module  mesh3-window.so, beside mesh3 in the build's output
#                        folder and in lib/mesh3 when installed
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
# Asked directly only whether a Wayland compositor has a seat; SDL links it
# anyway.
pkg_check_modules(WAYLAND_CLIENT REQUIRED IMPORTED_TARGET wayland-client)

add_library(mesh3_window_loader STATIC src/platform/window/asynchronous_signals.cpp)
file(GLOB mesh3_window_loader_sources CONFIGURE_DEPENDS src/platform/window_module/*.cpp)
target_sources(mesh3_window_loader PRIVATE ${mesh3_window_loader_sources})
target_link_libraries(mesh3_window_loader PUBLIC mesh3_core Threads::Threads ${CMAKE_DL_LIBS})

# The module's directory as seen from the installed programs.
set(mesh3_window_module_directory ${CMAKE_INSTALL_LIBDIR}/mesh3)
file(RELATIVE_PATH mesh3_window_module_from_programs ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${mesh3_window_module_directory})
set_property(SOURCE src/platform/window_module/window_module_file.cpp APPEND PROPERTY
             COMPILE_DEFINITIONS MESH3_WINDOW_MODULE_FROM_PROGRAMS="${mesh3_window_module_from_programs}")

file(GLOB mesh3_window_sources CONFIGURE_DEPENDS src/platform/window/*.cpp)
list(FILTER mesh3_window_sources EXCLUDE REGEX "/(asynchronous_signals|window_module_entry)\\.cpp$")
add_library(mesh3_window STATIC ${mesh3_window_sources})
target_link_libraries(mesh3_window PUBLIC mesh3_window_loader PkgConfig::SDL2 PkgConfig::X11
                                          PkgConfig::WAYLAND_CLIENT)

# Everything the module is made of is compiled for a shared object; of its
# symbols only the entry point is seen from outside, the C++ run-time
# included (it has its own copy, as the program has).
set_target_properties(mesh3_core mesh3_window_loader mesh3_window PROPERTIES POSITION_INDEPENDENT_CODE ON)
add_library(mesh3_window_module MODULE src/platform/window/window_module_entry.cpp)
target_link_libraries(mesh3_window_module PRIVATE mesh3_window)
target_link_options(mesh3_window_module PRIVATE -Wl,--exclude-libs,ALL -Wl,--no-undefined)
set_target_properties(mesh3_window_module PROPERTIES
                      OUTPUT_NAME mesh3-window PREFIX "" SUFFIX ".so"
                      LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
                      CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
mesh3_link_cxx_runtime_statically(mesh3_window_module)
