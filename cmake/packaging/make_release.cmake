# Run by the release target (release.cmake): builds and packages each of
# PRESETS in WORK/<preset>, writes the source archive ARCHIVE.tar.gz, and
# puts them all with SHA256SUMS in OUTPUT, which it makes anew. The file
# MISSING says which packages were left out, and why.

foreach(variable SOURCE WORK OUTPUT PRESETS ARCHIVE SOURCE_DATE_EPOCH TAR GZIP)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "make_release.cmake: ${variable} is not set")
    endif()
endforeach()

file(REMOVE_RECURSE "${OUTPUT}")
file(MAKE_DIRECTORY "${OUTPUT}")
set(made)
foreach(preset IN LISTS PRESETS)
    message(STATUS "Packaging with the ${preset} preset")
    set(binary "${WORK}/${preset}")
    set(package_files "${binary}/*.deb" "${binary}/*.zip" "${binary}/*.ZIP")
    # Packages from an earlier run in that folder are not this one's.
    file(GLOB old LIST_DIRECTORIES false ${package_files})
    if(old)
        file(REMOVE ${old})
    endif()
    execute_process(COMMAND "${CMAKE_COMMAND}" -D "SOURCE=${SOURCE}" -D "PRESET=${preset}"
            -D "BINARY=${binary}" -D PACKAGE=ON -P "${CMAKE_CURRENT_LIST_DIR}/../build_preset.cmake"
        COMMAND_ERROR_IS_FATAL ANY)
    file(GLOB packages LIST_DIRECTORIES false ${package_files})
    if(NOT packages)
        message(FATAL_ERROR "make_release.cmake: the ${preset} preset made no package")
    endif()
    foreach(package IN LISTS packages)
        get_filename_component(name "${package}" NAME)
        file(COPY_FILE "${package}" "${OUTPUT}/${name}")
        list(APPEND made "${name}")
    endforeach()
endforeach()

execute_process(COMMAND "${CMAKE_COMMAND}" -D "ROOT=${SOURCE}" -D "OUTPUT=${OUTPUT}/${ARCHIVE}.tar.gz"
        -D "PREFIX=${ARCHIVE}" -D "TAR=${TAR}" -D "GZIP=${GZIP}" -D "GIT=${GIT}"
        -D "SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH}"
        -P "${CMAKE_CURRENT_LIST_DIR}/source_files.cmake"
    COMMAND_ERROR_IS_FATAL ANY)
list(APPEND made "${ARCHIVE}.tar.gz")

# The format of sha256sum, so that "sha256sum -c SHA256SUMS" checks them.
list(SORT made)
set(sums "")
foreach(name IN LISTS made)
    file(SHA256 "${OUTPUT}/${name}" hash)
    string(APPEND sums "${hash}  ${name}\n")
endforeach()
file(WRITE "${OUTPUT}/SHA256SUMS" "${sums}")

message(STATUS "The release is in ${OUTPUT}:\n${sums}")
if(EXISTS "${MISSING}")
    file(READ "${MISSING}" missing)
    if(missing)
        message(STATUS "Not made, for want of their tools:\n${missing}")
    endif()
endif()
