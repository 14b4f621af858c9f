# Packs the project's own files, and nothing else, or only checks which
# they are:
#
#   cmake -D ROOT=folder -D OUTPUT=SOURCES.ZIP -D ZIP=zip
#         -D SOURCE_DATE_EPOCH=seconds [-D GIT=git] [-D STRICT=ON] -P source_files.cmake
#   cmake -D ROOT=folder -D OUTPUT=vormikan-1.0.tar.gz -D PREFIX=vormikan-1.0
#         -D TAR=tar -D GZIP=gzip -D SOURCE_DATE_EPOCH=seconds [-D GIT=git]
#         [-D STRICT=ON] -P source_files.cmake
#   cmake -D ROOT=folder [-D GIT=git] -D STRICT=ON -D CHECK=ON -P source_files.cmake
#
# QUIET leaves out the line that says which list it took.
#
# The project's files are those that MANIFEST, one of them, names, a path a
# line: a tree without .git (a source archive, a forge's download) cannot
# tell them from strays and build folders otherwise. In a git clone they
# are the files that git tracks, and MANIFEST must name the same (a test
# holds it to git's list).
#
# STRICT is the rule of a release, which gives the same bytes for the same
# commit: in a git clone, MANIFEST must agree with git, and no file that git
# tracks may differ from the commit (edited, deleted or staged); without
# git, every file MANIFEST names must be there. Otherwise it stops and names
# the files. Without STRICT (the packages of one build, the tests) the work
# tree's files are packed as they are, with a warning for what STRICT would
# refuse.
#
# It says which list it took. OUTPUT is written again only where its bytes
# change, so that a build that finds nothing new installs nothing new.

cmake_minimum_required(VERSION 3.25)

foreach(variable ROOT)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "source_files.cmake: ${variable} is not set")
    endif()
endforeach()

# complain(TEXT): stops with TEXT under STRICT, else warns.
macro(complain text)
    if(STRICT)
        message(FATAL_ERROR "source_files.cmake: ${text}")
    else()
        message(WARNING "source_files.cmake: ${text}")
    endif()
endmacro()

# lines(OUT TEXT): the lines of TEXT as a list, empty ones left out. None of
# the project's file names has a line feed or a semicolon.
macro(lines out text)
    string(REPLACE "\n" ";" ${out} "${text}")
    list(REMOVE_ITEM ${out} "")
endmacro()

set(manifest_files)
set(has_manifest FALSE)
if(EXISTS "${ROOT}/MANIFEST")
    set(has_manifest TRUE)
    file(STRINGS "${ROOT}/MANIFEST" manifest_files)
endif()

set(in_clone FALSE)
if(EXISTS "${ROOT}/.git")
    if(GIT)
        set(in_clone TRUE)
    else()
        complain("${ROOT} is a git clone, but git is not installed: taking MANIFEST's list")
    endif()
endif()

if(in_clone)
    # Names as they stand, not quoted.
    execute_process(COMMAND "${GIT}" -C "${ROOT}" -c core.quotePath=false ls-files
        OUTPUT_VARIABLE listed RESULT_VARIABLE status ERROR_VARIABLE error)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "source_files.cmake: git ls-files failed in ${ROOT}: ${error}")
    endif()
    lines(files "${listed}")
    set(origin "the files git tracks")

    set(not_listed ${files})
    set(not_tracked ${manifest_files})
    if(manifest_files)
        list(REMOVE_ITEM not_listed ${manifest_files})
    endif()
    if(files)
        list(REMOVE_ITEM not_tracked ${files})
    endif()
    if(not_listed OR not_tracked)
        list(JOIN not_listed " " not_listed)
        list(JOIN not_tracked " " not_tracked)
        complain("MANIFEST does not name what git tracks (missing: ${not_listed}; extra: ${not_tracked}): run \"git ls-files > MANIFEST\" in ${ROOT}")
    else()
        string(APPEND origin ", as MANIFEST names them")
    endif()

    execute_process(COMMAND "${GIT}" -C "${ROOT}" -c core.quotePath=false
            status --porcelain --untracked-files=no
        OUTPUT_VARIABLE changes RESULT_VARIABLE status ERROR_VARIABLE error)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "source_files.cmake: git status failed in ${ROOT}: ${error}")
    endif()
    if(NOT changes STREQUAL "")
        lines(changes "${changes}")
        list(JOIN changes ", " changes)
        if(STRICT)
            message(FATAL_ERROR "source_files.cmake: the work tree differs from the commit in files git tracks: ${changes}. Commit them, or make the release of the work tree as it is (scripts/release --with-changes)")
        endif()
        # A work tree with changes is what its developer builds.
        message(STATUS "Packing the work tree as it is; it differs from the commit in: ${changes}")
        set(origin "the files git tracks, as the work tree has them")
    endif()
elseif(has_manifest)
    set(files ${manifest_files})
    set(origin "the files MANIFEST names (no git clone here)")
else()
    message(FATAL_ERROR "source_files.cmake: ${ROOT} has no MANIFEST, the list of the project's files, and is no git clone: the project's files cannot be told from others")
endif()

# A file of the list that the work tree lacks is no longer one of its files.
set(present)
set(absent)
foreach(name IN LISTS files)
    if(EXISTS "${ROOT}/${name}" AND NOT IS_DIRECTORY "${ROOT}/${name}")
        list(APPEND present "${name}")
    else()
        list(APPEND absent "${name}")
    endif()
endforeach()
if(absent)
    list(JOIN absent " " absent)
    complain("${ROOT} lacks files of the project: ${absent}")
endif()
list(SORT present)
list(LENGTH present count)
if(NOT QUIET)
    message(STATUS "The sources: ${count} files, ${origin}")
endif()
if(CHECK)
    return()
endif()

foreach(variable OUTPUT SOURCE_DATE_EPOCH)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "source_files.cmake: ${variable} is not set")
    endif()
endforeach()
set(work "${OUTPUT}.work")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")
list(JOIN present "\n" file_list)
file(WRITE "${work}/files.txt" "${file_list}\n")
# The project's programs are its scripts, each of which starts with "#!":
# that holds in a tree whose files lost their modes on the way, too.
set(programs)
foreach(name IN LISTS present)
    file(READ "${ROOT}/${name}" start LIMIT 2 HEX)
    if(start STREQUAL "2321")
        list(APPEND programs "${name}")
    endif()
endforeach()
if(OUTPUT MATCHES "\\.tar\\.gz$")
    set(new "${work}/new.tar.gz")
    foreach(variable PREFIX TAR GZIP)
        if(NOT ${variable})
            message(FATAL_ERROR "source_files.cmake: ${variable} is not set")
        endif()
    endforeach()
    execute_process(COMMAND "${CMAKE_COMMAND}" -D "ROOT=${ROOT}" -D "FILE_LIST=${work}/files.txt"
            -D "PREFIX=${PREFIX}" -D "PROGRAMS=${programs}" -D "OUTPUT=${new}" -D "TAR=${TAR}"
            -D "GZIP=${GZIP}" -D "SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH}"
            -P "${CMAKE_CURRENT_LIST_DIR}/write_tarball.cmake"
        COMMAND_ERROR_IS_FATAL ANY)
else()
    # Info-ZIP adds .zip to a name that has no extension of its own.
    set(new "${work}/new.zip")
    if(NOT ZIP)
        message(FATAL_ERROR "source_files.cmake: zip is needed to make ${OUTPUT} (Debian package zip)")
    endif()
    execute_process(COMMAND "${CMAKE_COMMAND}" -D "ROOT=${ROOT}" -D "FILE_LIST=${work}/files.txt"
            -D "PROGRAMS=${programs}" -D "OUTPUT=${new}" -D "ZIP=${ZIP}"
            -D "SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH}"
            -P "${CMAKE_CURRENT_LIST_DIR}/write_zip.cmake"
        COMMAND_ERROR_IS_FATAL ANY)
endif()
file(COPY_FILE "${new}" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE_RECURSE "${work}")
