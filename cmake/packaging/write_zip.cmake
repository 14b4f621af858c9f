# Writes a zip that is the same, byte for byte, wherever and whenever it is
# made from the same files:
#
#   cmake -D ROOT=folder [-D FILE_LIST=file] [-D PROGRAMS=name;...]
#         -D OUTPUT=out.zip -D ZIP=zip -D SOURCE_DATE_EPOCH=seconds
#         -P write_zip.cmake
#
# It zips the files under ROOT, or those that FILE_LIST names one a line,
# relative to ROOT, in sorted order, each dated SOURCE_DATE_EPOCH and with
# the modes of stage_files.cmake (755 for the PROGRAMS, named as relative
# to ROOT), whatever the umask and times of the copies it was given.
# Info-ZIP's -X leaves out the extra fields that would carry access and
# change times and owners; -D leaves out folder entries.

cmake_minimum_required(VERSION 3.25)

foreach(variable ROOT OUTPUT ZIP SOURCE_DATE_EPOCH)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "write_zip.cmake: ${variable} is not set")
    endif()
endforeach()

include("${CMAKE_CURRENT_LIST_DIR}/../paths.cmake")
if(DEFINED FILE_LIST)
    # A name a line, read as it stands (file(STRINGS) would split a name at
    # a byte it does not take for text); none has a line feed or a ";".
    file(READ "${FILE_LIST}" files)
    string(REPLACE "\n" ";" files "${files}")
    list(REMOVE_ITEM files "")
else()
    vormikan_glob_escape(root "${ROOT}")
    file(GLOB_RECURSE files RELATIVE "${ROOT}" LIST_DIRECTORIES false "${root}/*")
endif()
list(SORT files)

set(work "${OUTPUT}.files")
file(REMOVE_RECURSE "${work}")
include("${CMAKE_CURRENT_LIST_DIR}/stage_files.cmake")
vormikan_stage_files("${ROOT}" "${work}" ${files} PROGRAMS ${PROGRAMS})

execute_process(COMMAND touch -d "@${SOURCE_DATE_EPOCH}" ${files}
    WORKING_DIRECTORY "${work}" COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE "${OUTPUT}")
# A zip holds local times: UTC makes them the same everywhere.
execute_process(COMMAND "${CMAKE_COMMAND}" -E env TZ=UTC
        "${ZIP}" -X -D -9 -q "${OUTPUT}" ${files}
    WORKING_DIRECTORY "${work}" COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE_RECURSE "${work}")
