# Writes a .tar.gz archive that is the same, byte for byte, wherever and
# whenever it is made from the same files:
#
#   cmake -D ROOT=folder -D FILE_LIST=file -D OUTPUT=out.tar.gz
#         [-D PREFIX=folder] [-D PROGRAMS=name;...] -D TAR=tar -D GZIP=gzip
#         -D SOURCE_DATE_EPOCH=seconds -P write_tarball.cmake
#
# It packs the files that FILE_LIST names, one a line, relative to ROOT,
# under the folder PREFIX where one is given, in sorted order, each owned by
# root, dated SOURCE_DATE_EPOCH and with the modes of stage_files.cmake (755
# for the PROGRAMS, named as FILE_LIST names them), whatever the umask,
# owners, times and folder order of the copies it was given; folders have
# no members of their own. gzip -n leaves out a name and a time.

cmake_minimum_required(VERSION 3.25)

foreach(variable ROOT FILE_LIST OUTPUT TAR GZIP SOURCE_DATE_EPOCH)
    if(NOT DEFINED ${variable} OR "${${variable}}" STREQUAL "")
        message(FATAL_ERROR "write_tarball.cmake: ${variable} is not set")
    endif()
endforeach()

# A name a line; none of the names has a line feed or a semicolon.
file(READ "${FILE_LIST}" files)
string(REPLACE "\n" ";" files "${files}")
list(REMOVE_ITEM files "")
list(SORT files)

set(work "${OUTPUT}.files")
file(REMOVE_RECURSE "${work}")
set(tree "${work}/tree")
set(members ${files})
if(PREFIX)
    set(tree "${tree}/${PREFIX}")
    list(TRANSFORM members PREPEND "${PREFIX}/")
endif()
include("${CMAKE_CURRENT_LIST_DIR}/stage_files.cmake")
vormikan_stage_files("${ROOT}" "${tree}" ${files} PROGRAMS ${PROGRAMS})
list(JOIN members "\n" member_list)
file(WRITE "${work}/members" "${member_list}\n")

execute_process(
    COMMAND "${TAR}" --format=gnu --owner=0 --group=0 --numeric-owner
            --mtime=@${SOURCE_DATE_EPOCH} --no-recursion -C "${work}/tree"
            -T "${work}/members" -cf -
    COMMAND "${GZIP}" -9n
    OUTPUT_FILE "${OUTPUT}.new"
    RESULT_VARIABLE statuses)
if(NOT statuses MATCHES "^0(;0)?$")
    message(FATAL_ERROR "write_tarball.cmake: tar or gzip failed: ${statuses}")
endif()
file(RENAME "${OUTPUT}.new" "${OUTPUT}")
file(REMOVE_RECURSE "${work}")
