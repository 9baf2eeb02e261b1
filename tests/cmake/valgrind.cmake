# Memory checks: whole runs of the built programs under valgrind's memcheck
# (tests/memory/valgrind_run.cmake), ctest label `valgrind`, only where
# valgrind is installed. Each must end with the program's own exit code; a
# memory error or a definite or indirect leak makes it 99 and fails the test.
find_program(MESH3_VALGRIND valgrind)

# A sanitizer build cannot run under valgrind; its own checks stand in there.
if(MESH3_VALGRIND AND NOT MESH3_SANITIZE)
  set(mesh3_valgrind_script ${CMAKE_SOURCE_DIR}/tests/memory/valgrind_run.cmake)
  set(mesh3_sample_coefficients "30 -10 0 -10 40 -20 0 -20 50 5 0 -3")
  set(mesh3_guard_line "BGI Error: Graphics not initialized (use InitGraph)")

  # name, program, expected exit code, then -D settings for the script.
  function(mesh3_valgrind_test name program expected)
    add_test(NAME valgrind.${name}
             COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                     ${CMAKE_COMMAND} -DVALGRIND=${MESH3_VALGRIND} -DPROGRAM=$<TARGET_FILE:${program}>
                     -DFOLDER=${CMAKE_BINARY_DIR}/valgrind/${name} -DEXPECTED_EXIT=${expected} ${ARGN}
                     -P ${mesh3_valgrind_script})
    set_tests_properties(valgrind.${name} PROPERTIES LABELS valgrind TIMEOUT 300)
  endfunction()

  # Without a display both modes end in the graphics guard, exit code 1.
  mesh3_valgrind_test(keyboard_mode mesh3 1 "-DKEYS=1|${mesh3_sample_coefficients}||"
                      "-DEXPECTED_TEXT=${mesh3_guard_line}")
  mesh3_valgrind_test(file_mode mesh3 1 "-DKEYS=2||" "-DCOEFFICIENTS=${mesh3_sample_coefficients}"
                      "-DEXPECTED_TEXT=${mesh3_guard_line}")
  # The recorder opens graphics on its headless display: the results screen,
  # kept as a picture, then exit code 0.
  mesh3_valgrind_test(recorder mesh3-record 0 "-DARGUMENTS=screens" "-DKEYS=2|||"
                      "-DCOEFFICIENTS=${mesh3_sample_coefficients}" "-DEXPECTED_FILE=screens/screen-*.png")
  # The batch program over a file it solves, a missing one and a bad number
  # on standard input: exit code 1 for the two that stop.
  mesh3_valgrind_test(solve mesh3-solve 1 "-DARGUMENTS=Coef.txt$<SEMICOLON>missing.txt$<SEMICOLON>-"
                      "-DKEYS=30 -10 3,25" "-DCOEFFICIENTS=${mesh3_sample_coefficients}"
                      "-DEXPECTED_TEXT=0.172093023255")
endif()
