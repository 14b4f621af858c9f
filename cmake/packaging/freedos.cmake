# Installs vormikan for DOS in the layout of a FreeDOS package, which
# "cpack" in the DOS build folder zips as VORMIKAN.ZIP:
#
#   APPINFO/VORMIKAN.LSM         what FreeDOS's package tools read
#   BIN/VORMIKAN.EXE
#   DEVEL/VORMIKAN/NASMMAC.INC   the NASM macro, include_masm_tables.inc
#   DEVEL/VORMIKAN/FASMMAC.INC   the FASM macro, fasm_masm_label.inc
#   DOC/VORMIKAN/README.TXT      for DOS users, with DOS line ends
#   DOC/VORMIKAN/LICENSE.TXT     the licence, with DOS line ends
#   SOURCE/VORMIKAN/SOURCES.ZIP  the project's sources
#
# Every name is 8.3, every text has DOS line ends, and every date is the
# release date, so the zip is the same, byte for byte, at every build.

set(staging ${CMAKE_CURRENT_BINARY_DIR}/freedos)
vormikan_reproducible_zips(PROGRAMS BIN/VORMIKAN.EXE)

string(LENGTH "${PROJECT_DESCRIPTION}" description_length)
if(description_length GREATER_EQUAL 80)
    message(FATAL_ERROR "The project's description is too long for an LSM file")
endif()
vormikan_text(doc/VORMIKAN.LSM.in ${staging}/VORMIKAN.LSM CRLF)
vormikan_text(doc/README.TXT.in ${staging}/README.TXT CRLF)
vormikan_text(LICENSE ${staging}/LICENSE.TXT CRLF)
# The macros for NASM and FASM, which run on DOS too.
vormikan_text(nasm/include_masm_tables.inc ${staging}/NASMMAC.INC CRLF)
vormikan_text(nasm/fasm_masm_label.inc ${staging}/FASMMAC.INC CRLF)

# The project's sources (source_files.cmake), in one zip of their own, so
# that their names need not be 8.3; made when the package is, so that only
# making the package needs zip, and an added or deleted file counts at once.
vormikan_tool_path(git GIT)
install(CODE "
    set(vormikan_zip \"${CPACK_VORMIKAN_ZIP}\")
    if(NOT vormikan_zip OR NOT EXISTS \"\${vormikan_zip}\")
        find_program(vormikan_zip_on_path zip NO_DEFAULT_PATH PATHS ENV PATH)
        set(vormikan_zip \"\${vormikan_zip_on_path}\")
    endif()
    set(vormikan_sources \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/SOURCE/VORMIKAN\")
    file(MAKE_DIRECTORY \"\${vormikan_sources}\")
    execute_process(COMMAND \"${CMAKE_COMMAND}\" -D \"ROOT=${PROJECT_SOURCE_DIR}\"
            -D \"OUTPUT=\${vormikan_sources}/SOURCES.ZIP\" -D \"ZIP=\${vormikan_zip}\"
            -D \"GIT=${git}\" -D SOURCE_DATE_EPOCH=${VORMIKAN_SOURCE_DATE_EPOCH}
            -P \"${CMAKE_CURRENT_LIST_DIR}/source_files.cmake\"
        COMMAND_ERROR_IS_FATAL ANY)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${CMAKE_INSTALL_PREFIX}/SOURCE/VORMIKAN/SOURCES.ZIP\")")

install(PROGRAMS $<TARGET_FILE:vormikan> DESTINATION BIN RENAME VORMIKAN.EXE)
install(FILES ${staging}/VORMIKAN.LSM DESTINATION APPINFO)
install(FILES ${staging}/README.TXT ${staging}/LICENSE.TXT DESTINATION DOC/VORMIKAN)
install(FILES ${staging}/NASMMAC.INC ${staging}/FASMMAC.INC DESTINATION DEVEL/VORMIKAN)

vormikan_package_file_name(CPACK_PACKAGE_FILE_NAME)
set(CPACK_ARCHIVE_FILE_EXTENSION ZIP)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
