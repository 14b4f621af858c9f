# Installs vormikan for DOS in the layout of a FreeDOS package, which
# "cpack" in the DOS build folder zips as VORMIKAN.ZIP:
#
#   APPINFO/VORMIKAN.LSM         what FreeDOS's package tools read
#   BIN/VORMIKAN.EXE
#   DOC/VORMIKAN/README.TXT      for DOS users, with DOS line ends
#   DOC/VORMIKAN/LICENSE.TXT     the licence, with DOS line ends
#   SOURCE/VORMIKAN/SOURCES.ZIP  the project's sources
#
# Every name is 8.3, every text has DOS line ends, and every date is the
# release date, so the zip is the same, byte for byte, at every build.

set(staging ${CMAKE_CURRENT_BINARY_DIR}/freedos)
vormikan_reproducible_zips()

string(LENGTH "${PROJECT_DESCRIPTION}" description_length)
if(description_length GREATER_EQUAL 80)
    message(FATAL_ERROR "The project's description is too long for an LSM file")
endif()
vormikan_text(doc/VORMIKAN.LSM.in ${staging}/VORMIKAN.LSM CRLF)
vormikan_text(doc/README.TXT.in ${staging}/README.TXT CRLF)
vormikan_text(LICENSE ${staging}/LICENSE.TXT CRLF)

# The sources of the commit, in one zip of their own, so that their names
# need not be 8.3. The list is made anew at every build, so an added or
# deleted file counts at once and an untracked one never does.
find_package(Git QUIET)
add_custom_target(freedos_sources ALL
    COMMAND ${CMAKE_COMMAND} -D ROOT=${PROJECT_SOURCE_DIR} -D OUTPUT=${staging}/SOURCES.ZIP
            -D ZIP=${VORMIKAN_ZIP} -D GIT=${GIT_EXECUTABLE}
            -D SOURCE_DATE_EPOCH=${VORMIKAN_SOURCE_DATE_EPOCH}
            -P ${CMAKE_CURRENT_LIST_DIR}/source_files.cmake
    BYPRODUCTS ${staging}/SOURCES.ZIP
    COMMENT "Zipping the sources for the FreeDOS package"
    VERBATIM)

install(PROGRAMS $<TARGET_FILE:vormikan> DESTINATION BIN RENAME VORMIKAN.EXE)
install(FILES ${staging}/VORMIKAN.LSM DESTINATION APPINFO)
install(FILES ${staging}/README.TXT ${staging}/LICENSE.TXT DESTINATION DOC/VORMIKAN)
install(FILES ${staging}/SOURCES.ZIP DESTINATION SOURCE/VORMIKAN)

set(CPACK_PACKAGE_FILE_NAME VORMIKAN)
set(CPACK_ARCHIVE_FILE_EXTENSION ZIP)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
