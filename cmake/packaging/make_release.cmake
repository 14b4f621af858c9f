# Run by the release target (release.cmake): makes the release of SOURCE in
# BUILD/packages:
#
#   - stops at once where another release runs in BUILD (a lock), leaving
#     that one's packages alone;
#   - removes the packages of an earlier release, so that a release that
#     stops from here on leaves none that a user could take for its own;
#   - stops where the release date (RELEASE_DATE, YYYY-MM-DD) is after
#     today, UTC, or where the sources are not those of the commit
#     (source_files.cmake's STRICT rule; the environment's
#     VORMIKAN_RELEASE_WITH_CHANGES=1 allows it);
#   - builds and packages each of PLATFORMS (cmake/platforms.cmake) from its
#     preset in BUILD/platforms/<preset>, all at once, each writing what it
#     prints to BUILD/platforms/<preset>.log;
#   - writes the source archive vormikan-VERSION.tar.gz and SHA256SUMS;
#   - writes BUILD/release.txt, what it made for which platform and what it
#     left out and why (MISSING), for the tests and anyone else to read.
#
# The packages are put together in BUILD/packages.incomplete, which becomes
# BUILD/packages only once everything is there: a release that fails or is
# interrupted leaves no packages folder behind, complete or not.

cmake_minimum_required(VERSION 3.25)

foreach(variable SOURCE BUILD PLATFORMS MISSING VERSION RELEASE_DATE SOURCE_DATE_EPOCH TAR GZIP)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "make_release.cmake: ${variable} is not set")
    endif()
endforeach()
include("${CMAKE_CURRENT_LIST_DIR}/../platforms.cmake")

set(output "${BUILD}/packages")
set(incomplete "${BUILD}/packages.incomplete")
set(work "${BUILD}/platforms")
file(LOCK "${BUILD}/packages.lock" GUARD PROCESS TIMEOUT 0 RESULT_VARIABLE locked)
if(NOT locked STREQUAL "0")
    message(FATAL_ERROR "make_release.cmake: another release is being made in ${BUILD} (it holds ${BUILD}/packages.lock): wait until it ends")
endif()

file(REMOVE_RECURSE "${output}" "${incomplete}" "${BUILD}/release.txt")

# Every date in every package is the release date. One after the day the
# release is made would date its files in the future: a build that depends
# on the installed vormikan would then take it for newer than anything it
# makes, and write its tables again at every build. Today is the clock's,
# not a SOURCE_DATE_EPOCH of the caller's, which string(TIMESTAMP) takes.
unset(ENV{SOURCE_DATE_EPOCH})
string(TIMESTAMP today "%Y-%m-%d" UTC)
if(RELEASE_DATE STRGREATER today)
    message(FATAL_ERROR "make_release.cmake: the release date, ${RELEASE_DATE} (the newest "
        "CHANGELOG entry's), is after today, ${today} (UTC): every file of every package "
        "would be dated in the future, and a build that depends on the installed vormikan "
        "would write its tables again at every build. Make the release on that day or later, "
        "or date the entry today.")
endif()

set(strict ON)
if("$ENV{VORMIKAN_RELEASE_WITH_CHANGES}" STREQUAL "1")
    set(strict OFF)
    message(STATUS "Making the release of the work tree as it is (VORMIKAN_RELEASE_WITH_CHANGES=1)")
endif()
set(sources -D "ROOT=${SOURCE}" -D "GIT=${GIT}" -D "STRICT=${strict}")
execute_process(COMMAND "${CMAKE_COMMAND}" ${sources} -D CHECK=ON
        -P "${CMAKE_CURRENT_LIST_DIR}/source_files.cmake"
    RESULT_VARIABLE status)
if(NOT status STREQUAL "0")
    message(FATAL_ERROR "make_release.cmake: no release of these sources")
endif()

file(MAKE_DIRECTORY "${incomplete}" "${work}")

# One process a platform, all at once: execute_process runs its commands
# side by side (as a pipeline, but none of them writes to standard output,
# each to its log), and gives every status.
set(commands)
foreach(platform IN LISTS PLATFORMS)
    set(preset ${VORMIKAN_PLATFORM_${platform}_PRESET})
    message(STATUS "Packaging for ${platform} with the ${preset} preset (${work}/${preset}.log)")
    list(APPEND commands COMMAND "${CMAKE_COMMAND}" -D "SOURCE=${SOURCE}" -D "PRESET=${preset}"
        -D "BINARY=${work}/${preset}" -D "PACKAGE_TARGET=${VORMIKAN_PLATFORM_${platform}_TARGET}"
        -D "WATCOM=${WATCOM}" -D "LOG=${work}/${preset}.log"
        -P "${CMAKE_CURRENT_LIST_DIR}/../build_preset.cmake")
endforeach()
if(commands)
    execute_process(${commands} RESULTS_VARIABLE statuses)
    foreach(platform status IN ZIP_LISTS PLATFORMS statuses)
        if(NOT status STREQUAL "0")
            message(FATAL_ERROR "make_release.cmake: the ${platform} package failed (${status}); see ${work}/${VORMIKAN_PLATFORM_${platform}_PRESET}.log")
        endif()
    endforeach()
endif()

set(made)
set(record "")
foreach(platform IN LISTS PLATFORMS)
    vormikan_package_name(name ${platform} ${VERSION})
    set(package "${work}/${VORMIKAN_PLATFORM_${platform}_PRESET}/${name}")
    if(NOT EXISTS "${package}")
        message(FATAL_ERROR "make_release.cmake: the ${platform} build made no ${name}")
    endif()
    file(COPY_FILE "${package}" "${incomplete}/${name}")
    list(APPEND made "${name}")
    string(APPEND record "made ${platform} ${name}\n")
endforeach()

set(archive vormikan-${VERSION})
execute_process(COMMAND "${CMAKE_COMMAND}" ${sources} -D QUIET=ON -D "OUTPUT=${incomplete}/${archive}.tar.gz"
        -D "PREFIX=${archive}" -D "TAR=${TAR}" -D "GZIP=${GZIP}"
        -D "SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH}"
        -P "${CMAKE_CURRENT_LIST_DIR}/source_files.cmake"
    COMMAND_ERROR_IS_FATAL ANY)
list(APPEND made "${archive}.tar.gz")
string(APPEND record "made source ${archive}.tar.gz\n")

# The format of sha256sum, so that "sha256sum -c SHA256SUMS" checks them.
list(SORT made)
set(sums "")
foreach(name IN LISTS made)
    file(SHA256 "${incomplete}/${name}" hash)
    string(APPEND sums "${hash}  ${name}\n")
endforeach()
file(WRITE "${incomplete}/SHA256SUMS" "${sums}")

file(READ "${MISSING}" missing)
string(REGEX REPLACE "([^\n]+)" "missing \\1" missing_record "${missing}")
file(WRITE "${BUILD}/release.txt" "${record}${missing_record}")
file(RENAME "${incomplete}" "${output}")

message(STATUS "The release is in ${output}:\n${sums}")
if(missing)
    message(STATUS "Not made, for want of their tools:\n${missing}")
endif()
