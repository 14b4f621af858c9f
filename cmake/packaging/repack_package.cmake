# Run by CPack after it made a zip or .tar.gz package
# (CPACK_POST_BUILD_SCRIPTS): makes the package again from the same staged
# files with write_zip.cmake or write_tarball.cmake, since CPack's own zips
# carry the files' access and change times, and its archives hold the
# members in the order the file system lists them, owned by whoever built
# them. The programs among the files are those the packaging module names
# (CPACK_VORMIKAN_PROGRAMS, relative to the package's top folder where it
# has one).

include("${CMAKE_CURRENT_LIST_DIR}/../paths.cmake")

foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(package MATCHES "\\.(zip|ZIP)$")
        set(script "${CPACK_VORMIKAN_WRITE_ZIP}")
    elseif(package MATCHES "\\.tar\\.gz$")
        set(script "${CPACK_VORMIKAN_WRITE_TARBALL}")
    else()
        continue()
    endif()
    # The staged files, under the package's top folder where it has one.
    set(root "${CPACK_TEMPORARY_DIRECTORY}")
    set(programs ${CPACK_VORMIKAN_PROGRAMS})
    if(NOT DEFINED CPACK_INCLUDE_TOPLEVEL_DIRECTORY OR CPACK_INCLUDE_TOPLEVEL_DIRECTORY)
        get_filename_component(root "${root}" DIRECTORY)
        get_filename_component(top "${CPACK_TEMPORARY_DIRECTORY}" NAME)
        list(TRANSFORM programs PREPEND "${top}/")
    endif()
    vormikan_glob_escape(staged "${CPACK_TEMPORARY_DIRECTORY}")
    file(GLOB_RECURSE files RELATIVE "${root}" LIST_DIRECTORIES false "${staged}/*")
    list(JOIN files "\n" file_list)
    file(WRITE "${package}.files.txt" "${file_list}\n")
    execute_process(COMMAND "${CMAKE_COMMAND}" -D "ROOT=${root}"
            -D "FILE_LIST=${package}.files.txt" -D "PROGRAMS=${programs}" -D "OUTPUT=${package}"
            -D "ZIP=${CPACK_VORMIKAN_ZIP}" -D "TAR=${CPACK_VORMIKAN_TAR}"
            -D "GZIP=${CPACK_VORMIKAN_GZIP}" -D "SOURCE_DATE_EPOCH=$ENV{SOURCE_DATE_EPOCH}"
            -P "${script}"
        COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE "${package}.files.txt")
endforeach()
