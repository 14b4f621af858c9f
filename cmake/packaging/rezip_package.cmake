# Run by CPack after it made a zip package (CPACK_POST_BUILD_SCRIPTS): makes
# the package again from the same staged files with write_zip.cmake, since
# CPack's own zips carry the files' access and change times.

include("${CMAKE_CURRENT_LIST_DIR}/../paths.cmake")

foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(NOT package MATCHES "\\.(zip|ZIP)$")
        continue()
    endif()
    # The staged files, under the package's top folder where it has one.
    set(root "${CPACK_TEMPORARY_DIRECTORY}")
    if(NOT DEFINED CPACK_INCLUDE_TOPLEVEL_DIRECTORY OR CPACK_INCLUDE_TOPLEVEL_DIRECTORY)
        get_filename_component(root "${root}" DIRECTORY)
    endif()
    vormikan_glob_escape(staged "${CPACK_TEMPORARY_DIRECTORY}")
    file(GLOB_RECURSE files RELATIVE "${root}" LIST_DIRECTORIES false "${staged}/*")
    list(JOIN files "\n" file_list)
    file(WRITE "${package}.files.txt" "${file_list}\n")
    execute_process(COMMAND "${CMAKE_COMMAND}" -D "ROOT=${root}"
            -D "FILE_LIST=${package}.files.txt" -D "OUTPUT=${package}"
            -D "ZIP=${CPACK_VORMIKAN_ZIP}" -D "SOURCE_DATE_EPOCH=$ENV{SOURCE_DATE_EPOCH}"
            -P "${CPACK_VORMIKAN_WRITE_ZIP}"
        COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE "${package}.files.txt")
endforeach()
