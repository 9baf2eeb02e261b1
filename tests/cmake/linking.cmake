# The programs carry the C++ run-time and its unwinder inside them (ctest
# label `linking`); a sanitizer build keeps them shared.
if(NOT MESH3_SANITIZE AND NOT MESH3_TSAN)
  foreach(program IN ITEMS mesh3 mesh3-record)
    add_test(NAME linking.${program}_cxx_runtime_inside
             COMMAND ${CMAKE_COMMAND} -DREADELF=${CMAKE_READELF} -DPROGRAM=$<TARGET_FILE:${program}>
                     -DFORBIDDEN=libstdc++.so.6,libgcc_s.so.1 -P ${CMAKE_SOURCE_DIR}/tests/linking/shared_libraries.cmake)
    set_tests_properties(linking.${program}_cxx_runtime_inside PROPERTIES LABELS linking)
  endforeach()
  # libpng and its zlib are loaded only when a PNG picture is made.
  foreach(program IN ITEMS mesh3 mesh3-record)
    add_test(NAME linking.${program}_png_loaded_on_demand
             COMMAND ${CMAKE_COMMAND} -DREADELF=${CMAKE_READELF} -DPROGRAM=$<TARGET_FILE:${program}>
                     -DFORBIDDEN=libpng16.so.16,libz.so.1 -P ${CMAKE_SOURCE_DIR}/tests/linking/shared_libraries.cmake)
    set_tests_properties(linking.${program}_png_loaded_on_demand PROPERTIES LABELS linking)
  endforeach()
endif()
