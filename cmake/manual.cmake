# The manual pages mesh3(1), mesh3-record(1) and mesh3-solve(1), from the
# roff sources in man/ with the project's version filled in (build/man/, for
# `man -l` and the tests of tests/manual), installed under the man directory
# compressed, as Debian keeps manual pages (cmake/install.cmake).
set(mesh3_manual_pages mesh3.1 mesh3-record.1 mesh3-solve.1)
foreach(page IN LISTS mesh3_manual_pages)
  set(built ${CMAKE_BINARY_DIR}/man/${page})
  configure_file(${CMAKE_SOURCE_DIR}/man/${page}.in ${built} @ONLY)
  mesh3_compress(${built} ${built}.gz)
  install(FILES ${built}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
