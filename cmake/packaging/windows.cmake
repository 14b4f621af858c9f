# Installs vormikan for Windows as the zip that "cpack" in the Windows build
# folder writes, vormikan-<version>-win64.zip:
#
#   vormikan-<version>-win64/vormikan.exe
#   vormikan-<version>-win64/README.TXT    for Windows users, with DOS line ends
#   vormikan-<version>-win64/LICENSE.TXT   the licence, with DOS line ends
#
# Its dates are the release date, so it is the same at every build. The
# linker has stripped the program already (see the toolchain file).

set(staging ${CMAKE_CURRENT_BINARY_DIR}/windows)
vormikan_reproducible_zips(PROGRAMS vormikan.exe)
vormikan_text(doc/README.TXT.in ${staging}/README.TXT CRLF)
vormikan_text(LICENSE ${staging}/LICENSE.TXT CRLF)

install(TARGETS vormikan RUNTIME DESTINATION .)
install(FILES ${staging}/README.TXT ${staging}/LICENSE.TXT DESTINATION .)

vormikan_package_file_name(CPACK_PACKAGE_FILE_NAME)
