# The README's examples run as a reader pastes them at the top of the
# repository, for ctest (cmake -P): each line of its code blocks (indented or
# fenced) that starts with `printf`, `cd` or `build/` runs in bash and must
# end with 0, or with 1 after the graphics message (there is no display
# here); no run-time error may stop it.
#
#   README      README.md
#   SOURCE_DIR  the repository's top
#   BUILD_DIR   the build under test, which the lines' build/ stands for
#   WORK        the test's folder (emptied first)
#
# The lines run in WORK/top, a stand-in for the top: a copy of examples/ and
# build/ leading to BUILD_DIR; HOME is WORK/home, so what a line writes
# under ~ stays in the test's folder.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/top ${WORK}/home)
file(COPY ${SOURCE_DIR}/examples DESTINATION ${WORK}/top)
file(CREATE_LINK ${BUILD_DIR} ${WORK}/top/build SYMBOLIC)

file(STRINGS ${README} lines ENCODING UTF-8)
set(examples "")
set(fenced FALSE)
foreach(line IN LISTS lines)
  if(line MATCHES "^ *```")
    if(fenced)
      set(fenced FALSE)
    else()
      set(fenced TRUE)
    endif()
    continue()
  endif()
  if(fenced OR line MATCHES "^    ")
    string(STRIP "${line}" command)
    if(command MATCHES "^(printf |cd |build/)")
      list(APPEND examples "${command}")
    endif()
  endif()
endforeach()
if(NOT examples)
  message(FATAL_ERROR "no example in ${README} starts with printf, cd or build/")
endif()

set(guard_line "BGI Error: Graphics not initialized (use InitGraph)")
foreach(command IN LISTS examples)
  execute_process(COMMAND env -i PATH=/usr/bin:/bin HOME=${WORK}/home LANG=C.UTF-8 bash -c "${command}"
                  WORKING_DIRECTORY ${WORK}/top INPUT_FILE /dev/null TIMEOUT 60
                  OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE result)
  string(FIND "${output}" "${guard_line}" guard_at)
  if(errors MATCHES "Runtime error" OR NOT (result EQUAL 0 OR (result EQUAL 1 AND NOT guard_at EQUAL -1)))
    message(SEND_ERROR "the README's example\n  ${command}\nends with ${result}:\n${output}${errors}")
  else()
    message(STATUS "${command}: ${result}")
  endif()
endforeach()
