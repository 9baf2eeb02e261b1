# lintian on the Debian packages of a folder, pedantic and with its
# informational tags shown: an error or a warning fails. For ctest (cmake -P).
#
#   LINTIAN   lintian
#   PACKAGES  the folder holding the .deb files
if(NOT IS_DIRECTORY ${PACKAGES})
  message("SKIPPED: no packages were built in ${PACKAGES}")
  return()
endif()
file(GLOB packages ${PACKAGES}/*.deb)
if(NOT packages)
  message(FATAL_ERROR "no packages in ${PACKAGES}")
endif()
execute_process(COMMAND ${LINTIAN} --pedantic --display-info --fail-on error,warning ${packages}
                OUTPUT_VARIABLE tags ERROR_VARIABLE complaints RESULT_VARIABLE result)
# As root, lintian says that it would rather not be; nothing else may be said.
string(REPLACE "running with root privileges is not recommended!\n" "" complaints "${complaints}")
if(NOT result EQUAL 0 OR NOT complaints STREQUAL "")
  message(FATAL_ERROR "lintian finds fault with the packages (${result}):\n${tags}${complaints}")
endif()
message(STATUS "lintian: ${packages}\n${tags}")
