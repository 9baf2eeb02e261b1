# The manual pages, ctest label `manual`: mandoc and groff find nothing to
# warn about (tests/manual/lint_manual_page.cmake), and each page lists the
# exit codes its program's --help does, mesh3's also those of the README's
# table, and the environment variables the sources read
# (tests/manual/manual_completeness.cmake); the README's examples run as
# written (tests/manual/readme_examples.cmake).
foreach(page IN LISTS mesh3_manual_pages)
  add_test(NAME manual.lint.${page}
           COMMAND ${CMAKE_COMMAND} -DPAGE=${CMAKE_BINARY_DIR}/man/${page}
                   -P ${CMAKE_SOURCE_DIR}/tests/manual/lint_manual_page.cmake)
  set_tests_properties(manual.lint.${page} PROPERTIES LABELS manual)
endforeach()

add_test(NAME manual.complete.mesh3.1
         COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:mesh3> -DMANUAL=${CMAKE_BINARY_DIR}/man/mesh3.1
                 -DREADME=${CMAKE_SOURCE_DIR}/README.md -DSOURCES=${CMAKE_SOURCE_DIR}/src
                 -P ${CMAKE_SOURCE_DIR}/tests/manual/manual_completeness.cmake)
add_test(NAME manual.complete.mesh3-record.1
         COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:mesh3-record> -DMANUAL=${CMAKE_BINARY_DIR}/man/mesh3-record.1
                 -P ${CMAKE_SOURCE_DIR}/tests/manual/manual_completeness.cmake)
set_tests_properties(manual.complete.mesh3.1 manual.complete.mesh3-record.1 PROPERTIES LABELS manual)

add_test(NAME manual.readme_examples
         COMMAND ${CMAKE_COMMAND} -DREADME=${CMAKE_SOURCE_DIR}/README.md -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
                 -DBUILD_DIR=${CMAKE_BINARY_DIR} -DWORK=${CMAKE_BINARY_DIR}/readme-examples
                 -P ${CMAKE_SOURCE_DIR}/tests/manual/readme_examples.cmake)
set_tests_properties(manual.readme_examples PROPERTIES LABELS manual TIMEOUT 300)
