# What `cmake --install` puts where (GNUInstallDirs): the programs into bin/,
# their data (the driver file) into share/mesh3/, which the programs find
# from their own location, so the installed tree may be moved as a whole.
install(TARGETS mesh3 mesh3-record RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${mesh3_driver_file} DESTINATION ${mesh3_data_directory})
# The window module is code, so it goes with the libraries (lib/mesh3), not
# with the data; mesh3 finds it from its own location too.
install(TARGETS mesh3_window_module LIBRARY DESTINATION ${mesh3_window_module_directory})
