# The web page: mesh3 compiled to WebAssembly with emscripten, and the static
# site around it, when the project is configured with emscripten's toolchain
# (emcmake; `make web` does it, with the preset `web`). The libraries are
# those of the native build, from the same folders, as far as the page uses
# them; what the program is built from and with at build time (the generated
# headers with the fonts, the driver file EGAVGA.BGI) is taken from a native
# build, MESH3_HOST_BUILD, written before.
#
# The site, in MESH3_SITE: the page (web/), mesh3.js, mesh3.wasm and
# EGAVGA.BGI, a file of its own that the program fetches into its in-memory
# file system when it starts; each with its compressed forms beside it.
set(MESH3_HOST_BUILD "" CACHE PATH "The native build folder with generated/ and EGAVGA.BGI")
set(MESH3_SITE "${CMAKE_BINARY_DIR}/site" CACHE PATH "Where the static site is written")
if(NOT EXISTS "${MESH3_HOST_BUILD}/EGAVGA.BGI")
  message(FATAL_ERROR "MESH3_HOST_BUILD (${MESH3_HOST_BUILD}) has no EGAVGA.BGI: build the native driver first")
endif()

include(cmake/compiler_flags.cmake)
# The program's stops are C++ exceptions, which emscripten leaves out unless asked.
target_compile_options(mesh3_build_flags INTERFACE -fexceptions)
target_link_options(mesh3_build_flags INTERFACE -fexceptions)

add_library(mesh3_generated INTERFACE)
target_include_directories(mesh3_generated INTERFACE ${MESH3_HOST_BUILD}/generated)

# The program's layers and the parts of the stand-in PC the page uses; the
# terminal, the window, the recorder's files and the process's signals have
# no place in a browser.
add_subdirectory(src/platform/charset)
add_subdirectory(src/platform)
add_subdirectory(src/platform/pc_screen)
add_subdirectory(src/platform/web)
add_subdirectory(src/platform/web/browser)
add_subdirectory(src/runtime)
add_subdirectory(src/screen)
add_subdirectory(src/solver)
add_subdirectory(src/dialogue)
add_subdirectory(src/app/web)
add_subdirectory(web)
