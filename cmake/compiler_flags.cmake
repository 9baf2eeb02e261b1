# Flags for every target: warnings (errors where MESH3_WERROR asks), the
# sanitizers where MESH3_SANITIZE or MESH3_TSAN asks, and the function that
# links a program with the C++ run-time inside it.
add_compile_options(-Wall -Wextra)
if(MESH3_WERROR)
  add_compile_options(-Werror)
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
#
# Each function and object in a section of its own, so that the linker's
# --gc-sections drops what a program never calls even where a file holds
# something it does (the PNG writer's file output, with the whole of the C++
# streams and locales behind it, in a program that only encodes in memory).
add_compile_options(-ffunction-sections -fdata-sections)
function(mesh3_link_cxx_runtime_statically target)
  if(NOT MESH3_SANITIZE AND NOT MESH3_TSAN AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc -Wl,--gc-sections)
  endif()
endfunction()
