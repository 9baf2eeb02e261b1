include(GNUInstallDirs)
# The program itself.
add_executable(mesh3 src/main.cpp)
target_link_libraries(mesh3 PRIVATE mesh3_core)
set_target_properties(mesh3 PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
install(TARGETS mesh3 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
