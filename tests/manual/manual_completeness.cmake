# A manual page against what it documents, for ctest (cmake -P): its EXIT
# STATUS lists exactly the exit codes of the program's --help (and of the
# README's table of exit codes, where README is given); its ENVIRONMENT names
# every variable the sources read (where SOURCES is given), and no variable
# that nothing reads.
#
#   PROGRAM  the built program, asked for its --help
#   MANUAL   its built manual page
#   README   README.md, whose "Exit codes and messages" table is mesh3's
#   SOURCES  src/, whose environment lookups are mesh3's
#
# Exit codes are compared as written: single codes and ranges such as
# 150-162.

# The codes (N or N-M) of a piece of text whose words with digits in them
# (mesh3, mesh3(1)) are already gone.
function(codes_in text result)
  string(REGEX REPLACE " *(-|–) *" "-" text "${text}")
  string(REGEX MATCHALL "[0-9]+(-[0-9]+)?" codes "${text}")
  list(REMOVE_DUPLICATES codes)
  list(SORT codes COMPARE NATURAL)
  set(${result} "${codes}" PARENT_SCOPE)
endfunction()

# The lines of one section of a document: those after the line `heading`
# up to the next line that starts a section (matches `starts`).
function(section_lines document starts heading result)
  file(STRINGS ${document} lines ENCODING UTF-8)
  set(section "")
  set(inside FALSE)
  foreach(line IN LISTS lines)
    if(line MATCHES "${starts}")
      set(inside FALSE)
      if(line STREQUAL "${heading}")
        set(inside TRUE)
      endif()
    elseif(inside)
      list(APPEND section "${line}")
    endif()
  endforeach()
  set(${result} "${section}" PARENT_SCOPE)
endfunction()

# The tag lines (the line after each .TP) of one section of the manual, the
# roff markup taken out.
function(manual_tags section result)
  section_lines(${MANUAL} "^\\.SH " ".SH ${section}" lines)
  set(tags "")
  set(after_tp FALSE)
  foreach(line IN LISTS lines)
    if(after_tp)
      string(REGEX REPLACE "^\\.[A-Z]+ " "" line "${line}")
      string(REPLACE "\\-" "-" line "${line}")
      string(REGEX REPLACE "[\",]" " " line "${line}")
      string(APPEND tags " ${line}")
    endif()
    set(after_tp FALSE)
    if(line STREQUAL ".TP")
      set(after_tp TRUE)
    endif()
  endforeach()
  set(${result} "${tags}" PARENT_SCOPE)
endfunction()

function(expect_same what first first_name second second_name)
  set(only_first ${first})
  set(only_second ${second})
  if(second)
    list(REMOVE_ITEM only_first ${second})
  endif()
  if(first)
    list(REMOVE_ITEM only_second ${first})
  endif()
  if(only_first OR only_second)
    message(SEND_ERROR "${what}: only in ${first_name}: ${only_first}; only in ${second_name}: ${only_second}")
  endif()
endfunction()

get_filename_component(page ${MANUAL} NAME)

manual_tags("EXIT STATUS" manual_text)
codes_in("${manual_text}" manual_codes)
if(NOT manual_codes)
  message(FATAL_ERROR "${page} lists no exit codes")
endif()

execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE help RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT help MATCHES "\nExit status:?([^\n]*(\n[^\n]+)*)")
  message(FATAL_ERROR "${PROGRAM} --help has no paragraph \"Exit status\"")
endif()
string(REGEX REPLACE "[A-Za-z][A-Za-z0-9_]*(\\([0-9]\\))?" " " help_text "${CMAKE_MATCH_1}")
codes_in("${help_text}" help_codes)
expect_same("exit codes" "${manual_codes}" ${page} "${help_codes}" "--help")

if(README)
  section_lines(${README} "^## " "## Exit codes and messages" lines)
  set(readme_text "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^\\| ([^|]*) \\|")
      string(APPEND readme_text " ${CMAKE_MATCH_1}")
    endif()
  endforeach()
  codes_in("${readme_text}" readme_codes)
  if(NOT readme_codes)
    message(FATAL_ERROR "README.md has no table of exit codes under \"## Exit codes and messages\"")
  endif()
  expect_same("exit codes" "${manual_codes}" ${page} "${readme_codes}" "README.md")
endif()

if(SOURCES)
  # The ways the sources read a variable: the C library's getenv, and the
  # lookups handed to or wrapping it. Each must still be found, or this list
  # has fallen behind the sources.
  set(lookups getenv variable)
  file(GLOB_RECURSE sources ${SOURCES}/*.cpp ${SOURCES}/*.h)
  set(read "")
  foreach(lookup IN LISTS lookups)
    set(found FALSE)
    foreach(source IN LISTS sources)
      file(READ ${source} text)
      string(REGEX MATCHALL "${lookup}\\(\"[A-Z_][A-Z0-9_]*\"\\)" calls "${text}")
      foreach(call IN LISTS calls)
        string(REGEX REPLACE "^.*\\(\"(.*)\"\\)$" "\\1" name "${call}")
        list(APPEND read ${name})
        set(found TRUE)
      endforeach()
    endforeach()
    if(NOT found)
      message(SEND_ERROR "no call ${lookup}(\"NAME\") in ${SOURCES}: the lookups this test knows are out of date")
    endif()
  endforeach()
  # The locale's variables are read by the C library's setlocale.
  list(APPEND read LC_ALL LC_CTYPE LANG)
  list(REMOVE_DUPLICATES read)
  list(SORT read)

  manual_tags("ENVIRONMENT" environment_text)
  string(REGEX MATCHALL "[A-Z][A-Z0-9_]+" documented "${environment_text}")
  list(REMOVE_DUPLICATES documented)
  list(SORT documented)
  expect_same("environment variables" "${read}" "the sources" "${documented}" ${page})
endif()
