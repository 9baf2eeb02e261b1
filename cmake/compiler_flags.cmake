# The flags of the project's own targets, carried by the interface target
# mesh3_build_flags that each of them links: warnings (errors where
# MESH3_WERROR asks), the folders' paths kept out of what is built, Debian's
# package flags where MESH3_DEBIAN_FLAGS asks, the sanitizers where
# MESH3_SANITIZE or MESH3_TSAN asks, the fuzzing instrumentation where
# MESH3_FUZZ asks. Libraries link it
# publicly, so whatever links a library (a program, a test, a benchmark) is
# built and linked the same way.
#
#   mesh3_library(name source...)     a static library of src/, with src/ as
#                                     its include root
#   mesh3_program(name source...)     a program in the build's output folder
#   mesh3_link_cxx_runtime_statically(target)
option(MESH3_DEBIAN_FLAGS "Build with the flags of dpkg-buildflags, hardening included (as `make package` does)" OFF)

add_library(mesh3_build_flags INTERFACE)
target_compile_options(mesh3_build_flags INTERFACE -Wall -Wextra $<$<BOOL:${MESH3_WERROR}>:-Werror>)
# clang 14 writes DWARF 5 by default, which valgrind 3.19 cannot read.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  target_compile_options(mesh3_build_flags INTERFACE -fdebug-default-version=4)
endif()
# The source and build folders written as relative paths wherever the
# compiler writes a path (debug information, __FILE__ and the source
# locations of the run-time errors), so that checkouts in different places
# build the same bytes.
target_compile_options(mesh3_build_flags INTERFACE -ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
                                                   -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
# Debian's flags for packages, hardening all on: fortified C library calls,
# the stack protector, relocations read-only and bound at start. Their own
# prefix map (of the folder cmake runs in) is left out for the two above.
if(MESH3_DEBIAN_FLAGS)
  foreach(kind IN ITEMS CPPFLAGS CFLAGS CXXFLAGS LDFLAGS)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get ${kind}
                    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "MESH3_DEBIAN_FLAGS needs dpkg-buildflags (Debian package dpkg-dev)")
    endif()
    separate_arguments(mesh3_debian_${kind} UNIX_COMMAND "${flags}")
    list(FILTER mesh3_debian_${kind} EXCLUDE REGEX "^-ffile-prefix-map=")
  endforeach()
  target_compile_options(mesh3_build_flags INTERFACE ${mesh3_debian_CPPFLAGS}
                         "$<$<COMPILE_LANGUAGE:C>:${mesh3_debian_CFLAGS}>"
                         "$<$<COMPILE_LANGUAGE:CXX>:${mesh3_debian_CXXFLAGS}>")
  target_link_options(mesh3_build_flags INTERFACE ${mesh3_debian_LDFLAGS})
endif()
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
  if(NOT MESH3_SANITIZE AND NOT MESH3_TSAN)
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
