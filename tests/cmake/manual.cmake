# The manual pages' lint (tests/manual/lint_manual_page.cmake), ctest label
# `manual`: mandoc and groff find nothing to warn about.
foreach(page IN LISTS mesh3_manual_pages)
  add_test(NAME manual.lint.${page}
           COMMAND ${CMAKE_COMMAND} -DPAGE=${CMAKE_BINARY_DIR}/man/${page}
                   -P ${CMAKE_SOURCE_DIR}/tests/manual/lint_manual_page.cmake)
  set_tests_properties(manual.lint.${page} PROPERTIES LABELS manual)
endforeach()
