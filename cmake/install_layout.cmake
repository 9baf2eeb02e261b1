# Where the installed tree keeps what the programs look for beside themselves
# (GNUInstallDirs), as seen from the installed programs, so that the
# installed tree may be moved as a whole:
#   mesh3_data_directory            share/mesh3: the driver file
#   mesh3_window_module_directory   lib/mesh3 (with the multiarch part where
#                                   there is one): the window module, code,
#                                   so with the libraries
# and the same two relative to the programs' directory, which the lookups of
# src/platform/process/installed_data.cpp and
# src/platform/window_module/window_module_file.cpp are built with.
set(mesh3_data_directory ${CMAKE_INSTALL_DATADIR}/mesh3)
file(RELATIVE_PATH mesh3_data_from_programs ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_PREFIX}/${mesh3_data_directory})
set(mesh3_window_module_directory ${CMAKE_INSTALL_LIBDIR}/mesh3)
file(RELATIVE_PATH mesh3_window_module_from_programs ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${mesh3_window_module_directory})
