# What `cmake --install` puts where (GNUInstallDirs), in two components, one
# for each Debian package of cmake/package.cmake:
#
#   programs (mesh3; every install() without a component of its own)
#     bin/                          mesh3, mesh3-record, mesh3-solve
#     share/mesh3/                  the driver file, found by the programs from
#                                   their own location, so the installed tree
#                                   may be moved as a whole
#     share/doc/mesh3/              the README, the changelog, the copyright
#                                   and licence, examples/Coef.txt
#     share/man/man1/               the manual pages (cmake/manual.cmake)
#     share/applications/           the desktop entry (the whole PC in a window)
#     share/icons/hicolor/NxN/apps/ the icons data/desktop/mesh3-N.png, the
#                                   results screen of the example (drawn by
#                                   scripts/make-icon)
#     share/metainfo/               the AppStream metainfo, for software centres
#   window (mesh3-window)
#     lib/<multiarch>/mesh3/        the window module (lib/mesh3 outside /usr),
#                                   code, so with the libraries; mesh3 finds it
#                                   from its own location too
#     share/doc/mesh3-window/       its copyright and changelog (the package's
#                                   only: a plain install has them in mesh3's)
#
# Texts over a few kilobytes are installed compressed, as Debian keeps them.
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME programs)

# SOURCE compressed into OUTPUT at configure time (gzip -9, without a name
# or time inside, so that the same source always gives the same bytes).
function(mesh3_compress source output)
  execute_process(COMMAND gzip -9 --no-name --stdout ${source} OUTPUT_FILE ${output} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "gzip could not compress ${source}")
  endif()
endfunction()

set(mesh3_installed_programs mesh3 mesh3-record mesh3-solve)
install(TARGETS ${mesh3_installed_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${mesh3_driver_file} DESTINATION ${mesh3_data_directory})
install(TARGETS mesh3_window_module LIBRARY DESTINATION ${mesh3_window_module_directory} COMPONENT window)

# The newest entry of the changelog names this version, its maintainer and
# its date, which the package and the metainfo take from there.
set(mesh3_changelog ${CMAKE_SOURCE_DIR}/data/debian/changelog)
file(STRINGS ${mesh3_changelog} mesh3_changelog_head LIMIT_COUNT 1)
if(NOT mesh3_changelog_head MATCHES "^mesh3 \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "data/debian/changelog has no entry for version ${PROJECT_VERSION} at its top")
endif()
file(STRINGS ${mesh3_changelog} mesh3_changelog_trailer REGEX "^ -- " LIMIT_COUNT 1)
set(mesh3_month_numbers Jan 01 Feb 02 Mar 03 Apr 04 May 05 Jun 06 Jul 07 Aug 08 Sep 09 Oct 10 Nov 11 Dec 12)
if(NOT mesh3_changelog_trailer MATCHES "^ -- (.+ <[^>]+>)  [A-Z][a-z][a-z], ([0-9][0-9]) ([A-Z][a-z][a-z]) ([0-9]+) ")
  message(FATAL_ERROR "data/debian/changelog: its newest entry has no ' -- NAME <ADDRESS>  DATE' line")
endif()
set(mesh3_maintainer "${CMAKE_MATCH_1}")
list(FIND mesh3_month_numbers ${CMAKE_MATCH_3} month_at)
math(EXPR month_at "${month_at} + 1")
list(GET mesh3_month_numbers ${month_at} month)
set(mesh3_release_date "${CMAKE_MATCH_4}-${month}-${CMAKE_MATCH_2}")

# The copyright file in Debian's machine-readable form: the copyright of
# LICENSE and its licence text; the bug reports' and home page's addresses
# where they are set.
file(READ ${CMAKE_SOURCE_DIR}/LICENSE mesh3_license_text)
string(REGEX REPLACE "^.*\n(Permission is hereby granted)" "\\1" mesh3_license_text "${mesh3_license_text}")
string(REGEX REPLACE "\n$" "" mesh3_license_text "${mesh3_license_text}")
string(REGEX REPLACE "\n\n" "\n.\n" mesh3_license_text "${mesh3_license_text}")
string(REGEX REPLACE "\n" "\n " mesh3_license_text " ${mesh3_license_text}")
mesh3_address_text(mesh3_copyright_header "Upstream-Contact: ADDRESS\n" "Source: ADDRESS\n")
set(mesh3_copyright ${CMAKE_BINARY_DIR}/copyright)
file(CONFIGURE OUTPUT ${mesh3_copyright} CONTENT [=[
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: mesh3
@mesh3_copyright_header@
Files: *
Copyright: @MESH3_COPYRIGHT@
License: Expat
@mesh3_license_text@
]=] @ONLY)

set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${mesh3_changelog} ${CMAKE_SOURCE_DIR}/README.md)
set(mesh3_changelog_gz ${CMAKE_BINARY_DIR}/changelog.gz)
mesh3_compress(${mesh3_changelog} ${mesh3_changelog_gz})
set(mesh3_readme_gz ${CMAKE_BINARY_DIR}/README.md.gz)
mesh3_compress(${CMAKE_SOURCE_DIR}/README.md ${mesh3_readme_gz})
install(FILES ${mesh3_readme_gz} ${mesh3_changelog_gz} ${mesh3_copyright} DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES examples/Coef.txt DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
install(FILES ${mesh3_changelog_gz} ${mesh3_copyright} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/mesh3-window
        COMPONENT window EXCLUDE_FROM_ALL)

# The desktop entry, its icons (every size drawn) and the metainfo that
# describes mesh3 to software centres, with this version, its date and the
# project's addresses where they are set.
install(FILES data/desktop/mesh3.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
file(GLOB mesh3_icons CONFIGURE_DEPENDS data/desktop/mesh3-*.png)
foreach(icon IN LISTS mesh3_icons)
  string(REGEX REPLACE ".*/mesh3-([0-9]+)\\.png$" "\\1" size ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME mesh3.png)
endforeach()
mesh3_address_text(mesh3_metainfo_urls "\n  <url type=\"bugtracker\">ADDRESS</url>"
                   "\n  <url type=\"homepage\">ADDRESS</url>")
set(mesh3_metainfo ${CMAKE_BINARY_DIR}/mesh3.metainfo.xml)
configure_file(data/desktop/mesh3.metainfo.xml.in ${mesh3_metainfo} @ONLY)
file(STRINGS ${mesh3_metainfo} mesh3_metainfo_id REGEX "^  <id>")
string(REGEX REPLACE "^  <id>(.*)</id>$" "\\1" mesh3_metainfo_id "${mesh3_metainfo_id}")
install(FILES ${mesh3_metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo RENAME ${mesh3_metainfo_id}.metainfo.xml)

# A stripped install (the package's) drops the compilers' version notes
# (.comment) as well, as Debian's own strip does.
foreach(target IN LISTS mesh3_installed_programs ITEMS mesh3_window_module)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    set(component programs)
    set(installed "${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:${target}>")
  else()
    set(component window)
    set(installed "${mesh3_window_module_directory}/$<TARGET_FILE_NAME:${target}>")
  endif()
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                              \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${installed}\" RESULT_VARIABLE result)
      if(NOT result EQUAL 0)
        message(FATAL_ERROR \"objcopy could not remove .comment from ${installed}\")
      endif()
    endif()" COMPONENT ${component})
endforeach()
