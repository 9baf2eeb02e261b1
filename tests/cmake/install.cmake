# The installed tree (tests/install/installed_tree.cmake), ctest label
# `install`: installed, moved, and run from elsewhere. mesh3 runs there with
# its window under Xvfb, so it takes the window tests' environment (no leak
# reports of the display libraries under the sanitizers).
find_program(MESH3_XVFB_RUN xvfb-run REQUIRED)
find_program(MESH3_DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)
find_program(MESH3_APPSTREAMCLI appstreamcli REQUIRED)

add_test(NAME install.installed_tree
         COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DWORK=${CMAKE_BINARY_DIR}/install-test
                 -DXVFB_RUN=${MESH3_XVFB_RUN} -DDESKTOP_FILE_VALIDATE=${MESH3_DESKTOP_FILE_VALIDATE}
                 -DAPPSTREAMCLI=${MESH3_APPSTREAMCLI}
                 -P ${CMAKE_SOURCE_DIR}/tests/install/installed_tree.cmake)
set_tests_properties(install.installed_tree PROPERTIES LABELS install TIMEOUT 300
                     ENVIRONMENT "${mesh3_window_test_environment}")
