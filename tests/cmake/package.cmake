# The Debian packages of `make package` (tests/package), ctest label
# `package`: built from the sources in two folders of different paths, they
# must come out byte for byte the same, and lintian must find neither errors
# nor warnings in them. Left out of the sanitizer builds, whose flags the
# package builds do not use anyway.
if(NOT MESH3_SANITIZE AND NOT MESH3_TSAN)
  find_program(MESH3_LINTIAN lintian REQUIRED)
  set(mesh3_package_work ${CMAKE_BINARY_DIR}/package-test)
  add_test(NAME package.reproducible
           COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DWORK=${mesh3_package_work} -DJOBS=4
                   -P ${CMAKE_SOURCE_DIR}/tests/package/reproducible_packages.cmake)
  set_tests_properties(package.reproducible PROPERTIES LABELS package TIMEOUT 1200 PROCESSORS 4
                       SKIP_REGULAR_EXPRESSION "SKIPPED:" FIXTURES_SETUP mesh3_packages)
  add_test(NAME package.lintian
           COMMAND ${CMAKE_COMMAND} -DLINTIAN=${MESH3_LINTIAN} -DPACKAGES=${mesh3_package_work}/one/build-package
                   -P ${CMAKE_SOURCE_DIR}/tests/package/lint_packages.cmake)
  set_tests_properties(package.lintian PROPERTIES LABELS package TIMEOUT 300 FIXTURES_REQUIRED mesh3_packages
                       SKIP_REGULAR_EXPRESSION "SKIPPED:")
endif()
