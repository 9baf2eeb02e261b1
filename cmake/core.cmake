# Everything in src/ except the programs' entry points, the batch program
# (src/app/), the window, the web page's browser side (web/CMakeLists.txt
# builds it), the PNG pictures and the pictures in the terminal is one library, so that the tests link the
# very code the programs run. Every target that links it gets the driver file built with it.
file(GLOB_RECURSE mesh3_core_sources CONFIGURE_DEPENDS src/*.cpp)
list(FILTER mesh3_core_sources EXCLUDE REGEX
     "/src/(main|app/.*|record/.*|web/.*|platform/window(_module)?/.*|platform/web/browser/.*|platform/terminal_graphics/.*|display_choice/.*|platform/headless/(png_writer|screen_recorder))\\.cpp$")
add_library(mesh3_core STATIC ${mesh3_core_sources})
target_include_directories(mesh3_core PUBLIC src ${CMAKE_BINARY_DIR}/generated)
target_link_libraries(mesh3_core PUBLIC Threads::Threads)
add_dependencies(mesh3_core mesh3_driver)

# The installed data directory as seen from the installed programs, for the
# program's own lookup of its data (src/platform/installed_data.cpp).
set(mesh3_data_directory ${CMAKE_INSTALL_DATADIR}/mesh3)
file(RELATIVE_PATH mesh3_data_from_programs ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_PREFIX}/${mesh3_data_directory})
set_property(SOURCE src/platform/installed_data.cpp APPEND PROPERTY
             COMPILE_DEFINITIONS MESH3_DATA_FROM_PROGRAMS="${mesh3_data_from_programs}")
