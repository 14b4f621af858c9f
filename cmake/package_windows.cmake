# Installs vormikan for Windows as the zip that "cpack" in the Windows build
# folder writes, vormikan-<version>-win64.zip:
#
#   vormikan-<version>-win64/vormikan.exe
#   vormikan-<version>-win64/README.txt    the README, with DOS line ends
#   vormikan-<version>-win64/LICENSE.txt   the licence, with DOS line ends
#
# Its dates are the release date, so it is the same at every build.

set(staging ${CMAKE_CURRENT_BINARY_DIR}/windows)
vormikan_reproducible_zips()
vormikan_text_with_crlf(${PROJECT_SOURCE_DIR}/README.md ${staging}/README.txt)
vormikan_text_with_crlf(${PROJECT_SOURCE_DIR}/LICENSE ${staging}/LICENSE.txt)

install(TARGETS vormikan RUNTIME DESTINATION .)
install(FILES ${staging}/README.txt ${staging}/LICENSE.txt DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME vormikan-${PROJECT_VERSION}-win64)
# The linker stripped it already; strip again would rewrite its header.
set(CPACK_STRIP_FILES OFF)
