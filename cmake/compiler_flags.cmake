# Flags for every target: warnings (errors where MESH3_WERROR asks), the
# sanitizers where MESH3_SANITIZE or MESH3_TSAN asks, and the function that
# links a program with the C++ run-time inside it.
add_compile_options(-Wall -Wextra)
if(MESH3_WERROR)
  add_compile_options(-Werror)
endif()
# clang 14 writes DWARF 5 by default, which valgrind 3.19 cannot read.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  add_compile_options(-fdebug-default-version=4)
endif()
if(MESH3_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(MESH3_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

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
