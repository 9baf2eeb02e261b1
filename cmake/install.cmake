# What `cmake --install` puts where (GNUInstallDirs):
#   bin/                      mesh3, mesh3-record, mesh3-solve
#   share/mesh3/              the driver file, found by the programs from
#                             their own location, so the installed tree may be
#                             moved as a whole
#   share/doc/mesh3/          the README, an example Coef.txt, the changelog
#   share/applications/       the desktop entry (in a terminal)
#   share/icons/hicolor/      the icon, the results screen of the example
#                             (drawn by scripts/make-icon)
install(TARGETS mesh3 mesh3-record mesh3-solve RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${mesh3_driver_file} DESTINATION ${mesh3_data_directory})
# The window module is code, so it goes with the libraries (lib/mesh3), not
# with the data; mesh3 finds it from its own location too.
install(TARGETS mesh3_window_module LIBRARY DESTINATION ${mesh3_window_module_directory})

install(FILES README.md examples/Coef.txt DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES data/desktop/mesh3.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size IN ITEMS 128 256)
  install(FILES data/desktop/mesh3-${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME mesh3.png)
endforeach()

# The changelog, compressed as Debian keeps it; its newest entry must be this
# version.
set(mesh3_changelog ${CMAKE_SOURCE_DIR}/data/debian/changelog)
file(STRINGS ${mesh3_changelog} mesh3_changelog_head LIMIT_COUNT 1)
if(NOT mesh3_changelog_head MATCHES "^mesh3 \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "data/debian/changelog has no entry for version ${PROJECT_VERSION} at its top")
endif()
set(mesh3_changelog_gz ${CMAKE_BINARY_DIR}/changelog.Debian.gz)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${mesh3_changelog})
execute_process(COMMAND gzip -9 --no-name --stdout ${mesh3_changelog} OUTPUT_FILE ${mesh3_changelog_gz}
                COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${mesh3_changelog_gz} DESTINATION ${CMAKE_INSTALL_DOCDIR})
