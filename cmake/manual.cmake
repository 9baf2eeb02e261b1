# The manual pages mesh3(1), mesh3-record(1) and mesh3-solve(1), from the roff sources in
# man/ with the project's version filled in (build/man/, for `man -l` and
# the lint of tests/cmake/manual.cmake), installed under the man directory
# compressed, as Debian keeps manual pages.
set(mesh3_manual_pages mesh3.1 mesh3-record.1 mesh3-solve.1)
foreach(page IN LISTS mesh3_manual_pages)
  set(built ${CMAKE_BINARY_DIR}/man/${page})
  configure_file(${CMAKE_SOURCE_DIR}/man/${page}.in ${built} @ONLY)
  execute_process(COMMAND gzip -9 --no-name --stdout ${built} OUTPUT_FILE ${built}.gz COMMAND_ERROR_IS_FATAL ANY)
  install(FILES ${built}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
