# The installed tree, for ctest (cmake -P): `cmake --install` of the build
# into a DESTDIR and under another prefix, the files where they belong, the
# desktop entry valid; then the installed programs run from another directory
# as the tree is moved and its driver file taken away, each case a row:
#   mesh3-solve   the sample solved (exit 0)
#   mesh3-record  the sample's results screen kept as a picture (exit 0), or
#                 the graphics message where no driver is found (exit 1)
#   mesh3         under a virtual X server, the piped sample run through its
#                 window to exit 0, or the graphics message and exit 1
#
#   BUILD_DIR              the build to install
#   WORK                   the test's folder (emptied first)
#   XVFB_RUN               xvfb-run
#   DESKTOP_FILE_VALIDATE  desktop-file-validate
#   APPSTREAMCLI           appstreamcli, which validates the metainfo
cmake_minimum_required(VERSION 3.18...3.25)

function(install_build prefix destdir)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${destdir}
                          ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                  OUTPUT_QUIET RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install --prefix ${prefix} failed")
  endif()
endfunction()

function(check_installed_files tree)
  foreach(file IN ITEMS bin/mesh3 bin/mesh3-record bin/mesh3-solve share/mesh3/EGAVGA.BGI
                        share/doc/mesh3/README.md.gz share/doc/mesh3/examples/Coef.txt share/doc/mesh3/changelog.gz
                        share/doc/mesh3/copyright share/applications/mesh3.desktop
                        share/icons/hicolor/48x48/apps/mesh3.png share/icons/hicolor/128x128/apps/mesh3.png
                        share/man/man1/mesh3.1.gz share/man/man1/mesh3-record.1.gz share/man/man1/mesh3-solve.1.gz)
    if(NOT EXISTS ${tree}/${file})
      message(FATAL_ERROR "${tree}/${file} was not installed")
    endif()
  endforeach()
  # The window module, with the libraries (lib/ or lib/<multiarch>/).
  file(GLOB_RECURSE window_module ${tree}/lib*/mesh3/mesh3-window.so)
  if(NOT window_module)
    message(FATAL_ERROR "${tree}: the window module was not installed in lib/mesh3")
  endif()
  execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${tree}/share/applications/mesh3.desktop
                  OUTPUT_VARIABLE complaints ERROR_VARIABLE complaints RESULT_VARIABLE result)
  if(NOT (result EQUAL 0 AND complaints STREQUAL ""))
    message(FATAL_ERROR "the desktop entry is not valid: ${complaints}")
  endif()
  file(GLOB metainfo ${tree}/share/metainfo/*.metainfo.xml)
  if(NOT metainfo)
    message(FATAL_ERROR "${tree}: no AppStream metainfo in share/metainfo")
  endif()
  execute_process(COMMAND ${APPSTREAMCLI} validate --no-net ${metainfo}
                  OUTPUT_VARIABLE complaints ERROR_VARIABLE complaints RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the metainfo is not valid: ${complaints}")
  endif()
endfunction()

# One program run in a fresh directory holding the sample Coef.txt (and the
# driver file, where `driver_here` says so).
function(run_case what tree driver_here expected_exit)
  string(MAKE_C_IDENTIFIER "${what}" name)
  set(directory ${WORK}/runs/${name})
  file(MAKE_DIRECTORY ${directory})
  file(WRITE ${directory}/Coef.txt "30 -10 0\n-10 40 -20\n0 -20 50\n5 0 -3\n")
  if(driver_here)
    file(COPY ${WORK}/EGAVGA.BGI DESTINATION ${directory})
  endif()

  # mesh3-solve needs no driver: the sample solves wherever the tree is.
  execute_process(COMMAND ${tree}/bin/mesh3-solve Coef.txt WORKING_DIRECTORY ${directory}
                  OUTPUT_VARIABLE results RESULT_VARIABLE result)
  if(NOT (result EQUAL 0 AND results MATCHES "\nCoef\\.txt\t30J1 - 10J2 =  5;\t[^\n]*\t0\\.17\t0\\.02\t-0\\.05\t"))
    message(FATAL_ERROR "${what}: mesh3-solve ended with ${result}: ${results}")
  endif()

  file(WRITE ${directory}/record-keys "2\r\r\r")
  execute_process(COMMAND ${tree}/bin/mesh3-record screens WORKING_DIRECTORY ${directory}
                  INPUT_FILE ${directory}/record-keys OUTPUT_QUIET ERROR_QUIET RESULT_VARIABLE result)
  file(GLOB pictures ${directory}/screens/screen-*.png)
  if(NOT result EQUAL expected_exit)
    message(FATAL_ERROR "${what}: mesh3-record ended with ${result}, not ${expected_exit}")
  endif()
  if(expected_exit EQUAL 0)
    if(NOT pictures)
      message(FATAL_ERROR "${what}: mesh3-record kept no results screen")
    endif()
  endif()

  file(WRITE ${directory}/keys "2\n\n\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=WAYLAND_DISPLAY
                          ${XVFB_RUN} -a ${tree}/bin/mesh3
                  WORKING_DIRECTORY ${directory} INPUT_FILE ${directory}/keys TIMEOUT 60
                  OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE result)
  if(NOT result EQUAL expected_exit)
    message(FATAL_ERROR "${what}: mesh3 ended with ${result}, not ${expected_exit}: ${output}${errors}")
  endif()
  set(guard_line "BGI Error: Graphics not initialized (use InitGraph)")
  string(FIND "${output}" "${guard_line}" guard_at)
  if(expected_exit EQUAL 0)
    if(NOT guard_at EQUAL -1)
      message(FATAL_ERROR "${what}: mesh3 did not find its driver")
    endif()
  else()
    if(guard_at EQUAL -1)
      message(FATAL_ERROR "${what}: mesh3 did not show the graphics message")
    endif()
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

install_build(/usr ${WORK}/destdir)
set(tree ${WORK}/destdir/usr)
check_installed_files(${tree})
file(COPY ${tree}/share/mesh3/EGAVGA.BGI DESTINATION ${WORK})
run_case("installed into a DESTDIR" ${tree} FALSE 0)

file(MAKE_DIRECTORY ${WORK}/moved)
file(RENAME ${tree} ${WORK}/moved/tree)
set(tree ${WORK}/moved/tree)
run_case("the installed tree moved" ${tree} FALSE 0)

file(REMOVE ${tree}/share/mesh3/EGAVGA.BGI)
run_case("no driver in the tree, one in the current directory" ${tree} TRUE 0)
run_case("no driver in the tree nor in the current directory" ${tree} FALSE 1)

install_build(${WORK}/elsewhere "")
check_installed_files(${WORK}/elsewhere)
run_case("installed under another prefix" ${WORK}/elsewhere FALSE 0)

