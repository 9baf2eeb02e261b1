# The Debian packages built twice from the same sources in two folders of
# different paths, as two clones would be, with the same SOURCE_DATE_EPOCH:
# every .deb of the one must be byte for byte the other's. For ctest
# (cmake -P); the packages stay in WORK/one/build-package for the lint.
#
#   SOURCE_DIR  the work tree whose files are built: what git has there,
#               tracked or new, uncommitted changes included, nothing ignored
#   WORK        the test's folder (emptied first)
#   JOBS        make's -j for each build
#
# Each build is `make package` with warnings as errors (the Release build of
# the package's flags). Where the sources are not a git work tree, the test
# is skipped ("SKIPPED:").
find_program(GIT git REQUIRED)
find_program(MAKE make REQUIRED)

execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} rev-parse --is-inside-work-tree
                OUTPUT_QUIET ERROR_QUIET RESULT_VARIABLE not_a_work_tree)
if(not_a_work_tree)
  message("SKIPPED: ${SOURCE_DIR} is not a git work tree")
  return()
endif()

file(REMOVE_RECURSE ${WORK})
# The second folder's path is longer, so no path of the first can stand for
# one of the second's by chance.
set(folders ${WORK}/one ${WORK}/second/of/the/two)
foreach(folder IN LISTS folders)
  file(MAKE_DIRECTORY ${folder})
  execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} ls-files -z --cached --others --exclude-standard
                  COMMAND tar -C ${SOURCE_DIR} --null --files-from=- --ignore-failed-read -cf -
                  COMMAND tar -xf - -C ${folder}
                  RESULT_VARIABLE copied)
  if(NOT copied EQUAL 0 OR NOT EXISTS ${folder}/CMakeLists.txt)
    message(FATAL_ERROR "the sources could not be copied into ${folder}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=1798675200
                          ${MAKE} -C ${folder} package JOBS=${JOBS} CMAKE_ARGS=-DMESH3_WERROR=ON
                  OUTPUT_FILE ${folder}.log ERROR_FILE ${folder}.log RESULT_VARIABLE built)
  if(NOT built EQUAL 0)
    file(READ ${folder}.log log)
    message(FATAL_ERROR "make package failed in ${folder}:\n${log}")
  endif()
endforeach()

list(GET folders 0 first)
list(GET folders 1 second)
file(GLOB packages RELATIVE ${first}/build-package ${first}/build-package/*.deb)
list(LENGTH packages count)
if(NOT count EQUAL 2)
  message(FATAL_ERROR "make package wrote ${count} packages, not mesh3 and mesh3-window: ${packages}")
endif()
set(differing "")
foreach(package IN LISTS packages)
  file(SHA256 ${first}/build-package/${package} first_hash)
  if(NOT EXISTS ${second}/build-package/${package})
    message(FATAL_ERROR "${package} was built in ${first} only")
  endif()
  file(SHA256 ${second}/build-package/${package} second_hash)
  if(first_hash STREQUAL second_hash)
    message(STATUS "${package}: the same in both folders")
    continue()
  endif()
  # Which of the package's files differ, to say where the path got in.
  foreach(folder IN LISTS folders)
    file(MAKE_DIRECTORY ${folder}.unpacked/${package})
    execute_process(COMMAND dpkg-deb -R ${folder}/build-package/${package} ${folder}.unpacked/${package})
  endforeach()
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${first}.unpacked/${package} ${first}.unpacked/${package}/*)
  foreach(file IN LISTS files)
    file(SHA256 ${first}.unpacked/${package}/${file} one)
    file(SHA256 ${second}.unpacked/${package}/${file} other)
    if(NOT one STREQUAL other)
      string(APPEND differing "\n  ${package}: ${file}")
    endif()
  endforeach()
  string(APPEND differing "\n  ${package} as a whole")
endforeach()
if(differing)
  message(FATAL_ERROR "the packages of two folders differ:${differing}")
endif()
