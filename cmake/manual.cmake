# The manual pages mesh3(1) and mesh3-record(1), from the roff sources in
# man/ with the project's version filled in, installed under the man
# directory (their lint is a test: tests/cmake/manual.cmake).
set(mesh3_manual_pages mesh3.1 mesh3-record.1)
set(mesh3_built_manual_pages)
foreach(page IN LISTS mesh3_manual_pages)
  configure_file(${CMAKE_SOURCE_DIR}/man/${page}.in ${CMAKE_BINARY_DIR}/man/${page} @ONLY)
  list(APPEND mesh3_built_manual_pages ${CMAKE_BINARY_DIR}/man/${page})
endforeach()
install(FILES ${mesh3_built_manual_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
