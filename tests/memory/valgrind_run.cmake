# One run of a program under valgrind's memcheck, for ctest (cmake -P):
# fresh folder, an optional Coef.txt, the keys piped to standard input. The
# run must end with the program's own exit code; valgrind turns any memory
# error or definite or indirect leak into exit code 99 instead.
#
#   VALGRIND       the valgrind program
#   PROGRAM        the program to run, ARGUMENTS its arguments (a list)
#   FOLDER         where the run happens (emptied first)
#   KEYS           standard input, lines separated by "|"
#   COEFFICIENTS   contents of Coef.txt, if one is wanted
#   EXPECTED_EXIT  the exit code the run must end with
#   EXPECTED_TEXT  text that standard output must hold, if any
#   EXPECTED_FILE  a file the run must leave in FOLDER (a glob), if any

file(REMOVE_RECURSE "${FOLDER}")
file(MAKE_DIRECTORY "${FOLDER}")
if(DEFINED COEFFICIENTS)
  file(WRITE "${FOLDER}/Coef.txt" "${COEFFICIENTS}\n")
endif()
string(REPLACE "|" "\n" keys "${KEYS}")
file(WRITE "${FOLDER}/keys.txt" "${keys}")

execute_process(
  COMMAND "${VALGRIND}" --leak-check=full --error-exitcode=99 --errors-for-leak-kinds=definite,indirect
          "--log-file=${FOLDER}/valgrind.log" "${PROGRAM}" ${ARGUMENTS}
  WORKING_DIRECTORY "${FOLDER}"
  INPUT_FILE "${FOLDER}/keys.txt"
  OUTPUT_FILE "${FOLDER}/output.txt"
  ERROR_FILE "${FOLDER}/errors.txt"
  RESULT_VARIABLE result
  TIMEOUT 240)

file(READ "${FOLDER}/valgrind.log" log)
file(READ "${FOLDER}/output.txt" output)
if(NOT result STREQUAL "${EXPECTED_EXIT}")
  message(FATAL_ERROR "${PROGRAM} ended with ${result}, not ${EXPECTED_EXIT} (99: valgrind found errors)\n${log}")
endif()
if(DEFINED EXPECTED_TEXT)
  string(FIND "${output}" "${EXPECTED_TEXT}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "standard output does not hold \"${EXPECTED_TEXT}\":\n${output}")
  endif()
endif()
if(DEFINED EXPECTED_FILE)
  file(GLOB left "${FOLDER}/${EXPECTED_FILE}")
  if(NOT left)
    message(FATAL_ERROR "the run left no ${EXPECTED_FILE} in ${FOLDER}")
  endif()
endif()
string(REGEX MATCH "ERROR SUMMARY: [0-9]+ errors" summary "${log}")
message(STATUS "${PROGRAM}: exit ${result}, ${summary}")
