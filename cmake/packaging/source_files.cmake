# Packs the project's own files, those of the commit and nothing else:
#
#   cmake -D ROOT=folder -D OUTPUT=SOURCES.ZIP -D ZIP=zip
#         -D SOURCE_DATE_EPOCH=seconds [-D GIT=git] -P source_files.cmake
#   cmake -D ROOT=folder -D OUTPUT=vormikan-1.0.tar.gz -D PREFIX=vormikan-1.0
#         -D TAR=tar -D GZIP=gzip -D SOURCE_DATE_EPOCH=seconds [-D GIT=git]
#         -P source_files.cmake
#
# In a git clone the files are those git tracks; in an unpacked source
# archive, those its MANIFEST names (the archive adds MANIFEST, the list of
# its other files). A file that is neither, untracked or ignored, never goes
# in. OUTPUT is written again only where its bytes change, so that a build
# that finds nothing new installs nothing new.

foreach(variable ROOT OUTPUT SOURCE_DATE_EPOCH)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "source_files.cmake: ${variable} is not set")
    endif()
endforeach()

if(EXISTS "${ROOT}/.git")
    if(NOT GIT)
        message(FATAL_ERROR "source_files.cmake: ${ROOT} is a git clone, but git is not installed")
    endif()
    # Names as they stand, not quoted; none of this project's has a line feed.
    execute_process(COMMAND "${GIT}" -C "${ROOT}" -c core.quotePath=false ls-files
        OUTPUT_VARIABLE listed RESULT_VARIABLE status ERROR_VARIABLE error)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "source_files.cmake: git ls-files failed in ${ROOT}: ${error}")
    endif()
    string(REPLACE ";" "\\;" listed "${listed}")
    string(REPLACE "\n" ";" files "${listed}")
elseif(EXISTS "${ROOT}/MANIFEST")
    file(STRINGS "${ROOT}/MANIFEST" files)
else()
    message(FATAL_ERROR "source_files.cmake: ${ROOT} is neither a git clone nor an unpacked source archive with a MANIFEST")
endif()
# A tracked file deleted in the work tree is no longer one of its files.
set(present)
foreach(name IN LISTS files)
    if(NOT name STREQUAL "" AND EXISTS "${ROOT}/${name}" AND NOT IS_DIRECTORY "${ROOT}/${name}")
        list(APPEND present "${name}")
    endif()
endforeach()
list(SORT present)

set(work "${OUTPUT}.work")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")
if(OUTPUT MATCHES "\\.tar\\.gz$")
    set(new "${work}/new.tar.gz")
    foreach(variable PREFIX TAR GZIP)
        if(NOT DEFINED ${variable})
            message(FATAL_ERROR "source_files.cmake: ${variable} is not set")
        endif()
    endforeach()
    list(JOIN present "\n" manifest)
    file(WRITE "${work}/MANIFEST" "${manifest}\n")
    set(tree "${work}/tree/${PREFIX}")
    include("${CMAKE_CURRENT_LIST_DIR}/stage_files.cmake")
    vormikan_stage_files("${ROOT}" "${tree}" ${present})
    vormikan_stage_files("${work}" "${tree}" MANIFEST)
    list(TRANSFORM present PREPEND "${PREFIX}/" OUTPUT_VARIABLE members)
    list(APPEND members "${PREFIX}/MANIFEST")
    list(SORT members)
    list(JOIN members "\n" member_list)
    file(WRITE "${work}/members" "${member_list}\n")
    # Owner, group, times and order fixed; gzip -n leaves out a name and time.
    execute_process(
        COMMAND "${TAR}" --format=gnu --owner=0 --group=0 --numeric-owner
                --mtime=@${SOURCE_DATE_EPOCH} --no-recursion -C "${work}/tree"
                -T "${work}/members" -cf -
        COMMAND "${GZIP}" -9n
        OUTPUT_FILE "${new}"
        RESULT_VARIABLE statuses)
    if(NOT statuses MATCHES "^0(;0)?$")
        message(FATAL_ERROR "source_files.cmake: tar or gzip failed: ${statuses}")
    endif()
else()
    # Info-ZIP adds .zip to a name that has no extension of its own.
    set(new "${work}/new.zip")
    if(NOT DEFINED ZIP)
        message(FATAL_ERROR "source_files.cmake: ZIP is not set")
    endif()
    list(JOIN present "\n" file_list)
    file(WRITE "${work}/files.txt" "${file_list}\n")
    execute_process(COMMAND "${CMAKE_COMMAND}" -D "ROOT=${ROOT}" -D "FILE_LIST=${work}/files.txt"
            -D "OUTPUT=${new}" -D "ZIP=${ZIP}" -D "SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH}"
            -P "${CMAKE_CURRENT_LIST_DIR}/write_zip.cmake"
        COMMAND_ERROR_IS_FATAL ANY)
endif()
file(COPY_FILE "${new}" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE_RECURSE "${work}")
