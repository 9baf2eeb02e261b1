# `make package`: the installed tree of cmake/install.cmake as a Debian
# package, build/mesh3_VERSION_amd64.deb, its dependencies computed from the
# programs by dpkg-shlibdeps (Debian package dpkg-dev, with `file`).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME mesh3)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "mesh3 developers <mesh3@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "three-mesh DC circuit solver with a Russian text dialogue")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "mesh3 reads the mesh equations of a fixed three-mesh direct-current circuit\n"
       "(typed, or from Coef.txt), echoes them, solves them by Gaussian elimination\n"
       "in a six-byte binary floating-point type and shows a 640x480, 16-colour\n"
       "results screen with the circuit and the three mesh currents, in a window\n"
       "where a display is available. mesh3-record runs it headless and keeps its\n"
       "screens as text and PNG pictures.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The programs load libpng by its soname when they make a PNG picture
# (src/platform/codecs/png_library.cpp), so dpkg-shlibdeps cannot find it
# among what they link: it is named here. Their packed relative relocations
# need the C library of Debian 12 (2.36), which dpkg-shlibdeps does not
# see either: it reads the symbols a program uses, not that need.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libpng16-16, libc6 (>= 2.36)")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
include(CPack)
