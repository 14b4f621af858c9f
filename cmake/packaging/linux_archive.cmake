# Installs vormikan for a Linux that the build machine is not, such as 64-bit
# ARM, as the archive that "cpack" in its build folder writes,
# vormikan-<version>-linux-<arch>.tar.gz, laid out as Linux tools' release
# archives are:
#
#   vormikan-<version>-linux-<arch>/vormikan     the program, static and stripped
#   vormikan-<version>-linux-<arch>/vormikan.1   its manual page
#   vormikan-<version>-linux-<arch>/README       for Linux users
#   vormikan-<version>-linux-<arch>/LICENSE      the licence
#
# The program needs no shared library, and the linker has stripped it (see
# the toolchain file), so that the archive holds the very program that the
# tests ran. Its dates are the release date and its owner root, so it is the
# same at every build.

set(staging ${CMAKE_CURRENT_BINARY_DIR}/linux)
vormikan_reproducible_tarball(PROGRAMS vormikan)
vormikan_text(doc/vormikan.1.in ${staging}/vormikan.1)
vormikan_text(doc/README.in ${staging}/README)
vormikan_text(LICENSE ${staging}/LICENSE)

install(TARGETS vormikan RUNTIME DESTINATION .)
install(FILES ${staging}/vormikan.1 ${staging}/README ${staging}/LICENSE DESTINATION .)

vormikan_package_file_name(CPACK_PACKAGE_FILE_NAME)
