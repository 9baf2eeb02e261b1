# The manual pages mesh3(1) and mesh3-record(1), from the roff sources in
# man/ with the project's version filled in, and their lint: mandoc's and
# groff's warnings (as man renders them: UTF-8, preconv) fail the test.
include(GNUInstallDirs)

set(mesh3_manual_pages mesh3.1 mesh3-record.1)
set(mesh3_built_manual_pages)
foreach(page IN LISTS mesh3_manual_pages)
  configure_file(${CMAKE_SOURCE_DIR}/man/${page}.in ${CMAKE_BINARY_DIR}/man/${page} @ONLY)
  list(APPEND mesh3_built_manual_pages ${CMAKE_BINARY_DIR}/man/${page})
endforeach()
install(FILES ${mesh3_built_manual_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

enable_testing()
foreach(page IN LISTS mesh3_manual_pages)
  add_test(NAME manual_lint_${page}
           COMMAND ${CMAKE_COMMAND} -DPAGE=${CMAKE_BINARY_DIR}/man/${page}
                   -P ${CMAKE_SOURCE_DIR}/tests/manual/lint_manual_page.cmake)
  set_tests_properties(manual_lint_${page} PROPERTIES LABELS manual)
endforeach()
