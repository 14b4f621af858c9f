# The release command: "cmake --build FOLDER --target release" (or
# "cmake --workflow --preset release") makes every package this machine can
# make, each from its own preset in a folder under FOLDER/platforms, and the
# source archive of the commit, and puts them with their SHA256SUMS in
# FOLDER/packages. A package whose tools are missing here is left out, and
# the command says why.

set(release_presets)
set(release_missing)
# vormikan_release_preset(PRESET REASON): PRESET's package is made where
# REASON, what it lacks here, is empty.
function(vormikan_release_preset preset reason)
    if(reason)
        set(release_missing "${release_missing}  ${preset}: ${reason}\n" PARENT_SCOPE)
    else()
        set(release_presets ${release_presets} ${preset} PARENT_SCOPE)
    endif()
endfunction()
vormikan_missing(reason dpkg_dev zip)
vormikan_release_preset(release "${reason}")
vormikan_missing(reason open_watcom zip)
vormikan_release_preset(dos "${reason}")
vormikan_missing(reason mingw zip)
vormikan_release_preset(windows "${reason}")
vormikan_missing(reason emscripten zip)
vormikan_release_preset(web "${reason}")

# What the release leaves out, and why, for it to say when it runs.
file(WRITE ${CMAKE_BINARY_DIR}/release_missing.txt "${release_missing}")

add_custom_target(release
    COMMAND ${CMAKE_COMMAND} -E env "WATCOM=${VORMIKAN_WATCOM_DIR}"
            ${CMAKE_COMMAND} -D SOURCE=${PROJECT_SOURCE_DIR}
                -D WORK=${CMAKE_BINARY_DIR}/platforms -D OUTPUT=${CMAKE_BINARY_DIR}/packages
                "-D PRESETS=${release_presets}" -D MISSING=${CMAKE_BINARY_DIR}/release_missing.txt
                -D ARCHIVE=${PROJECT_NAME}-${PROJECT_VERSION}
                -D SOURCE_DATE_EPOCH=${VORMIKAN_SOURCE_DATE_EPOCH}
                -D GIT=${VORMIKAN_GIT} -D TAR=${VORMIKAN_TAR} -D GZIP=${VORMIKAN_GZIP}
                -P ${CMAKE_CURRENT_LIST_DIR}/make_release.cmake
    COMMENT "Making every package and the source archive"
    USES_TERMINAL
    VERBATIM)
