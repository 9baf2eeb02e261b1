# The end-to-end tests also run mesh3-record and check the pictures it keeps
# against the drawn font, read with the build tool's reader.
if(TARGET mesh3_e2e_tests)
  target_sources(mesh3_e2e_tests PRIVATE ${CMAKE_SOURCE_DIR}/tools/driver_sources.cpp)
  target_include_directories(mesh3_e2e_tests PRIVATE ${CMAKE_SOURCE_DIR}/tools)
  target_link_libraries(mesh3_e2e_tests PRIVATE mesh3_core)
  target_compile_definitions(mesh3_e2e_tests PRIVATE MESH3_RECORD="$<TARGET_FILE:mesh3-record>"
                                                     MESH3_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  add_dependencies(mesh3_e2e_tests mesh3-record)
endif()
