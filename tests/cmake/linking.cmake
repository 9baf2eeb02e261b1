# The programs carry the C++ run-time and its unwinder inside them (ctest
# label `linking`); a sanitizer build keeps them shared.
if(NOT MESH3_SANITIZE AND NOT MESH3_TSAN)
  foreach(program IN ITEMS mesh3 mesh3-record mesh3-solve)
    add_test(NAME linking.${program}_cxx_runtime_inside
             COMMAND ${CMAKE_COMMAND} -DREADELF=${CMAKE_READELF} -DPROGRAM=$<TARGET_FILE:${program}>
                     -DFORBIDDEN=libstdc++.so.6,libgcc_s.so.1 -P ${CMAKE_SOURCE_DIR}/tests/linking/shared_libraries.cmake)
    set_tests_properties(linking.${program}_cxx_runtime_inside PROPERTIES LABELS linking)
  endforeach()
endif()
