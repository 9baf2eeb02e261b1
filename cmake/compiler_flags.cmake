# The flags of the project's own targets, carried by the interface target
# mesh3_build_flags that each of them links: warnings (errors where
# MESH3_WERROR asks), the sanitizers where MESH3_SANITIZE or MESH3_TSAN asks,
# the fuzzing instrumentation where MESH3_FUZZ asks. Libraries link it
# publicly, so whatever links a library (a program, a test, a benchmark) is
# built and linked the same way.
#
#   mesh3_library(name source...)     a static library of src/, with src/ as
#                                     its include root
#   mesh3_program(name source...)     a program in the build's output folder
#   mesh3_link_cxx_runtime_statically(target)
add_library(mesh3_build_flags INTERFACE)
target_compile_options(mesh3_build_flags INTERFACE -Wall -Wextra $<$<BOOL:${MESH3_WERROR}>:-Werror>)
if(MESH3_SANITIZE)
  target_compile_options(mesh3_build_flags INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                     -fno-sanitize-recover=undefined)
  target_link_options(mesh3_build_flags INTERFACE -fsanitize=address,undefined)
endif()
if(MESH3_TSAN)
  target_compile_options(mesh3_build_flags INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(mesh3_build_flags INTERFACE -fsanitize=thread)
endif()
# The fuzz build instruments all the code under test; its fuzz targets add
# libFuzzer's own main when they link (tests/fuzz).
if(MESH3_FUZZ)
  target_compile_options(mesh3_build_flags INTERFACE -fsanitize=address,undefined,fuzzer-no-link
                                                     -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(mesh3_build_flags INTERFACE -fsanitize=address,undefined)
endif()

function(mesh3_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC mesh3_build_flags)
endfunction()

# The C++ run-time and its unwinder linked into the program itself: loading
# libstdc++ and libgcc_s at start costs about as much as the whole run. The
# sanitizers' run-time replaces parts of the C++ run-time, so a sanitizer
# build keeps it shared. The run-time's archive brings whole object files of
# which the program uses little (mesh3's code shrinks from 1.2 MB to 250 KB
# without the unused sections), and every page of them the start touches
# costs a page fault.
function(mesh3_link_cxx_runtime_statically target)
  if(NOT MESH3_SANITIZE AND NOT MESH3_TSAN AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc -Wl,--gc-sections)
  endif()
endfunction()

# The programs are written to the build's output folder, beside the driver
# file and the window module they find there.
function(mesh3_program name)
  add_executable(${name} ${ARGN})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  target_link_libraries(${name} PRIVATE mesh3_build_flags)
  mesh3_link_cxx_runtime_statically(${name})
endfunction()
