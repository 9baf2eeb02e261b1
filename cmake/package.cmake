# `make package`: the installed tree of cmake/install.cmake as two Debian
# packages, one for each install component, their dependencies computed from
# the programs and the module by dpkg-shlibdeps (Debian package dpkg-dev,
# with `file`):
#
#   mesh3_VERSION_ARCH.deb         the programs, the driver file, the manual,
#                                  the desktop files; needs only the C library
#                                  and libpng; recommends mesh3-window
#   mesh3-window_VERSION_ARCH.deb  the window module; needs SDL2 and X11
#
# so that a machine that only shows the results screen in its terminals (a
# server reached over SSH) installs no display or audio library. The
# maintainer is the changelog's, the home page MESH3_HOME_PAGE
# (cmake/version.cmake), left out while it is empty.
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_PACKAGE_NAME mesh3)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${mesh3_maintainer}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SOURCE mesh3)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
if(MESH3_HOME_PAGE)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${MESH3_HOME_PAGE})
endif()

set(CPACK_DEBIAN_PROGRAMS_PACKAGE_NAME mesh3)
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_RECOMMENDS mesh3-window)
string(CONCAT CPACK_DEBIAN_PROGRAMS_DESCRIPTION
       "three-mesh DC circuit solver with a Russian text dialogue\n"
       "mesh3 reads the mesh equations of a fixed three-mesh direct-current circuit\n"
       "(typed, or from Coef.txt), echoes them, solves them by Gaussian elimination\n"
       "in a six-byte binary floating-point type and shows a 640x480, 16-colour\n"
       "results screen with the circuit and the three mesh currents: in a window\n"
       "(with the package mesh3-window) or inline in a terminal that shows sixel\n"
       "or kitty pictures, also over SSH. mesh3-record runs it headless and keeps\n"
       "its screens as text and PNG pictures.")

set(CPACK_DEBIAN_WINDOW_PACKAGE_NAME mesh3-window)
set(CPACK_DEBIAN_WINDOW_PACKAGE_SECTION science)
set(CPACK_DEBIAN_WINDOW_PACKAGE_DEPENDS "mesh3 (= ${PROJECT_VERSION})")
string(CONCAT CPACK_DEBIAN_WINDOW_DESCRIPTION
       "results window of the mesh3 circuit solver\n"
       "The window module of mesh3, loaded by it only when a window may open:\n"
       "with it, mesh3 shows its 640x480 results screen in a desktop window\n"
       "(X11 or Wayland, through SDL2), and mesh3 --window shows the whole PC,\n"
       "the dialogue's text screen and the results screen, in one window, as the\n"
       "desktop entry starts it.")
# No package_source target: CPack's source package takes the whole source
# folder, build trees and stray files included. `make dist` makes the source
# tarball from what git holds; CPack's source configuration is only put out
# of the way, where no target is made for it.
set(CPACK_SOURCE_OUTPUT_CONFIG_FILE ${CMAKE_BINARY_DIR}/CMakeFiles/CPackSourceConfig.cmake)
# A build folder configured before keeps the target while the old file is
# there.
file(REMOVE ${CMAKE_BINARY_DIR}/CPackSourceConfig.cmake)
include(CPack)
