# The release command: "scripts/release", which holds a lock on build/release
# for its whole run, or "cmake --build FOLDER --target release" in a
# configured folder, makes the package of every platform of
# cmake/platforms.cmake whose tools are there, each from its own preset in a
# folder under FOLDER/platforms, side by side, and the source archive, and
# puts them with their SHA256SUMS in FOLDER/packages (make_release.cmake).
# A package whose tools are missing here is left out, and the command says
# why. The sources must be those of the commit, unless the environment has
# VORMIKAN_RELEASE_WITH_CHANGES=1 (scripts/release --with-changes).

set(release_platforms)
set(release_missing "")
foreach(platform IN LISTS VORMIKAN_PLATFORMS)
    vormikan_missing(reason ${VORMIKAN_PLATFORM_${platform}_NEEDS})
    if(reason)
        string(APPEND release_missing "${platform}: ${reason}\n")
    else()
        list(APPEND release_platforms ${platform})
    endif()
endforeach()
vormikan_missing(reason archivers)
if(reason)
    string(APPEND release_missing "source: ${reason}\n")
endif()
foreach(program GIT TAR GZIP)
    vormikan_tool_path(release_${program} ${program})
endforeach()
vormikan_tool_path(release_watcom WATCOM)

# What the release leaves out, and why, for it to say when it runs.
file(WRITE ${PROJECT_BINARY_DIR}/release_missing.txt "${release_missing}")

add_custom_target(release
    COMMAND ${CMAKE_COMMAND} -D SOURCE=${PROJECT_SOURCE_DIR} -D BUILD=${PROJECT_BINARY_DIR}
            "-D PLATFORMS=${release_platforms}" -D MISSING=${PROJECT_BINARY_DIR}/release_missing.txt
            -D VERSION=${PROJECT_VERSION} -D RELEASE_DATE=${VORMIKAN_RELEASE_DATE}
            -D SOURCE_DATE_EPOCH=${VORMIKAN_SOURCE_DATE_EPOCH}
            -D GIT=${release_GIT} -D TAR=${release_TAR} -D GZIP=${release_GZIP}
            -D WATCOM=${release_watcom}
            -P ${CMAKE_CURRENT_LIST_DIR}/make_release.cmake
    COMMENT "Making every package and the source archive"
    USES_TERMINAL
    VERBATIM)
