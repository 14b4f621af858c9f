# Installs vormikan for DOS in the layout of a FreeDOS package, which
# "cpack" in the DOS build folder zips as VORMIKAN.ZIP:
#
#   APPINFO/VORMIKAN.LSM      what FreeDOS's package tools read
#   BIN/VORMIKAN.EXE
#   DOC/VORMIKAN/README.TXT   the README, with DOS line ends
#   DOC/VORMIKAN/LICENSE.TXT  the licence, with DOS line ends
#   SOURCE/VORMIKAN/SOURCES.ZIP  the project's sources
#
# Every name is 8.3, every text has DOS line ends, and every date is the
# release date, so the zip is the same, byte for byte, at every build.

set(staging ${CMAKE_CURRENT_BINARY_DIR}/freedos)
vormikan_reproducible_zips()

# The Linux Software Map entry, from the project's own data.
string(LENGTH "${PROJECT_DESCRIPTION}" description_length)
if(description_length GREATER_EQUAL 80)
    message(FATAL_ERROR "The project's description is too long for an LSM file")
endif()
file(WRITE ${staging}/VORMIKAN.LSM.in
"Begin3
Title:          ${PROJECT_NAME}
Version:        ${PROJECT_VERSION}
Entered-date:   ${VORMIKAN_RELEASE_DATE}
Description:    ${PROJECT_DESCRIPTION}
Keywords:       crc, crc16, crc32, lookup table, assembler, masm, nasm, dos
Author:         ${VORMIKAN_MAINTAINER}
Maintained-by:  ${VORMIKAN_MAINTAINER}
Primary-site:   ${PROJECT_HOMEPAGE_URL}
Platforms:      DOS
Copying-policy: MIT
End
")
vormikan_text_with_crlf(${staging}/VORMIKAN.LSM.in ${staging}/VORMIKAN.LSM)
vormikan_text_with_crlf(${PROJECT_SOURCE_DIR}/README.md ${staging}/README.TXT)
vormikan_text_with_crlf(${PROJECT_SOURCE_DIR}/LICENSE ${staging}/LICENSE.TXT)

# The sources as they stand in the project, in one zip of their own, so
# that their names need not be 8.3.
set(sources CMakeLists.txt CMakePresets.json README.md LICENSE CHANGELOG)
foreach(folder .ci bench cmake doc examples nasm scripts src tests)
    file(GLOB_RECURSE in_folder RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/${folder}/*)
    list(APPEND sources ${in_folder})
endforeach()
list(SORT sources)
list(JOIN sources "\n" source_list)
file(WRITE ${staging}/sources.txt "${source_list}\n")
list(TRANSFORM sources PREPEND ${PROJECT_SOURCE_DIR}/ OUTPUT_VARIABLE source_paths)
add_custom_command(OUTPUT ${staging}/SOURCES.ZIP
    COMMAND ${CMAKE_COMMAND} -D ROOT=${PROJECT_SOURCE_DIR} -D FILE_LIST=${staging}/sources.txt
            -D OUTPUT=${staging}/SOURCES.ZIP -D ZIP=${VORMIKAN_ZIP}
            -D SOURCE_DATE_EPOCH=${VORMIKAN_SOURCE_DATE_EPOCH}
            -P ${PROJECT_SOURCE_DIR}/cmake/write_zip.cmake
    DEPENDS ${source_paths} ${staging}/sources.txt ${PROJECT_SOURCE_DIR}/cmake/write_zip.cmake
    COMMENT "Zipping the sources for the FreeDOS package"
    VERBATIM)
add_custom_target(freedos_sources ALL DEPENDS ${staging}/SOURCES.ZIP)

install(PROGRAMS $<TARGET_FILE:vormikan> DESTINATION BIN RENAME VORMIKAN.EXE)
install(FILES ${staging}/VORMIKAN.LSM DESTINATION APPINFO)
install(FILES ${staging}/README.TXT ${staging}/LICENSE.TXT DESTINATION DOC/VORMIKAN)
install(FILES ${staging}/SOURCES.ZIP DESTINATION SOURCE/VORMIKAN)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME VORMIKAN)
set(CPACK_ARCHIVE_FILE_EXTENSION ZIP)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
# The host's strip knows no DOS program.
set(CPACK_STRIP_FILES OFF)
