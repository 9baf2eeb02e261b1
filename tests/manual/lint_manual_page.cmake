# Lints one manual page: `mandoc -T lint -W warning` and `groff -ww` (as man
# renders it: -k for the UTF-8 input, the utf8 device) must both be silent.
#   cmake -DPAGE=path/to/page.1 -P lint_manual_page.cmake
find_program(MANDOC mandoc REQUIRED)
find_program(GROFF groff REQUIRED)

execute_process(COMMAND ${MANDOC} -T lint -W warning ${PAGE}
                RESULT_VARIABLE mandoc_result OUTPUT_VARIABLE mandoc_output ERROR_VARIABLE mandoc_output)
execute_process(COMMAND ${GROFF} -k -T utf8 -man -ww -z ${PAGE}
                RESULT_VARIABLE groff_result OUTPUT_VARIABLE groff_output ERROR_VARIABLE groff_output)

if(NOT mandoc_result EQUAL 0 OR NOT mandoc_output STREQUAL "")
  message(FATAL_ERROR "mandoc finds fault with ${PAGE} (${mandoc_result}):\n${mandoc_output}")
endif()
if(NOT groff_result EQUAL 0 OR NOT groff_output STREQUAL "")
  message(FATAL_ERROR "groff finds fault with ${PAGE} (${groff_result}):\n${groff_output}")
endif()
message(STATUS "${PAGE}: no warnings")
