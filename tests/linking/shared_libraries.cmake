# The shared libraries a program asks for (its ELF NEEDED entries), for ctest
# (cmake -P): none of FORBIDDEN may be among them.
#
#   READELF    readelf
#   PROGRAM    the program
#   FORBIDDEN  library names, separated by commas
cmake_minimum_required(VERSION 3.18...3.25)
execute_process(COMMAND ${READELF} --dynamic ${PROGRAM} OUTPUT_VARIABLE dynamic RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "readelf cannot read ${PROGRAM}")
endif()
string(REGEX MATCHALL "Shared library: \\[[^]]+\\]" needed "${dynamic}")
if(NOT needed)
  message(FATAL_ERROR "${PROGRAM} asks for no shared library at all, not even the C library: not a program readelf understands")
endif()
string(REPLACE "," ";" forbidden "${FORBIDDEN}")
foreach(library IN LISTS forbidden)
  if("Shared library: [${library}]" IN_LIST needed)
    message(FATAL_ERROR "${PROGRAM} loads ${library}: ${needed}")
  endif()
endforeach()
message(STATUS "${PROGRAM}: ${needed}")
