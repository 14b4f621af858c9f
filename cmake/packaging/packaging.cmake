# Packaging: what every package shares, then the module of the system this
# build is for. Each module installs that system's layout and sets CPack up
# for it, so that "cpack" in its build folder (or, for Debian, the deb
# target) makes its package:
#
#   debian.cmake    vormikan_<version>_<arch>.deb, for Linux builds
#   freedos.cmake   VORMIKAN.ZIP, for the DOS build
#   windows.cmake   vormikan-<version>-win64.zip, for the Windows build
#   web.cmake       vormikan-<version>-web.zip, for the WebAssembly build
#
# release.cmake is the one command that makes them all.

set(CPACK_PACKAGE_NAME vormikan)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${VORMIKAN_MAINTAINER})
# CPack reads this when it runs: it dates every file in every package.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_BINARY_DIR}/CPackProjectConfig.cmake)
file(WRITE ${CPACK_PROJECT_CONFIG_FILE}
    "set(ENV{SOURCE_DATE_EPOCH} ${VORMIKAN_SOURCE_DATE_EPOCH})\n")
# Every rule installs into this component, so CPack's install writes its
# own install_manifest_vormikan.txt and leaves the install_manifest.txt of
# a "cmake --install" from this folder alone, for the uninstall target.
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME vormikan)
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_CURRENT_BINARY_DIR};vormikan;vormikan;/")

# vormikan_text(SOURCE OUTPUT [CRLF] [DEFINE NAME=VALUE...] [DEPENDS FILE...]):
# OUTPUT, written at build time, is the text file SOURCE, with CR LF line
# ends where CRLF is given, and with @NAME@ replaced by the value of the
# variable NAME where SOURCE ends in .in (configure_file's rules). DEFINE
# gives write_text.cmake more settings, DEPENDS the files they name. An
# edit to SOURCE reaches OUTPUT at the next build.
function(vormikan_text source output)
    cmake_parse_arguments(PARSE_ARGV 2 arg "CRLF" "" "DEFINE;DEPENDS")
    get_filename_component(source "${source}" ABSOLUTE BASE_DIR "${PROJECT_SOURCE_DIR}")
    set(variables)
    if(source MATCHES "\\.in$")
        foreach(name PROJECT_NAME PROJECT_VERSION PROJECT_DESCRIPTION PROJECT_HOMEPAGE_URL
                     VORMIKAN_RELEASE_DATE VORMIKAN_RELEASE_YEAR VORMIKAN_RELEASE_MONTH
                     VORMIKAN_MAINTAINER VORMIKAN_HOMEPAGE)
            list(APPEND variables "-D${name}=${${name}}")
        endforeach()
    endif()
    list(TRANSFORM arg_DEFINE PREPEND "-D")
    set(line_ends LF)
    if(arg_CRLF)
        set(line_ends CRLF)
    endif()
    add_custom_command(OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} ${variables} ${arg_DEFINE} -D INPUT=${source} -D OUTPUT=${output}
                -D LINE_ENDS=${line_ends} -D README=${PROJECT_SOURCE_DIR}/README.md
                -P ${PROJECT_SOURCE_DIR}/cmake/packaging/write_text.cmake
        DEPENDS ${source} ${PROJECT_SOURCE_DIR}/cmake/packaging/write_text.cmake
                ${PROJECT_SOURCE_DIR}/README.md ${arg_DEPENDS}
        COMMENT "Writing ${output}"
        VERBATIM)
    set_property(GLOBAL APPEND PROPERTY VORMIKAN_PACKAGE_TEXTS ${output})
endfunction()

# vormikan_reproducible_zips(): has CPack write its zips again, through
# write_zip.cmake, so that they are the same at every build. Needs
# Info-ZIP's zip on the build machine.
function(vormikan_reproducible_zips)
    find_program(VORMIKAN_ZIP zip)
    if(NOT VORMIKAN_ZIP)
        message(FATAL_ERROR "zip is needed for the packages (Debian package zip)")
    endif()
    set(CPACK_VORMIKAN_ZIP ${VORMIKAN_ZIP} PARENT_SCOPE)
    set(CPACK_VORMIKAN_WRITE_ZIP ${PROJECT_SOURCE_DIR}/cmake/packaging/write_zip.cmake PARENT_SCOPE)
    set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/packaging/rezip_package.cmake
        PARENT_SCOPE)
    set(CPACK_GENERATOR ZIP PARENT_SCOPE)
endfunction()

if(CMAKE_SYSTEM_NAME STREQUAL "DOS")
    include(${CMAKE_CURRENT_LIST_DIR}/freedos.cmake)
elseif(CMAKE_SYSTEM_NAME STREQUAL "Windows")
    include(${CMAKE_CURRENT_LIST_DIR}/windows.cmake)
elseif(CMAKE_SYSTEM_NAME STREQUAL "Emscripten")
    include(${CMAKE_CURRENT_LIST_DIR}/web.cmake)
else()
    include(${CMAKE_CURRENT_LIST_DIR}/debian.cmake)
endif()

get_property(texts GLOBAL PROPERTY VORMIKAN_PACKAGE_TEXTS)
if(texts)
    add_custom_target(package_texts ALL DEPENDS ${texts})
endif()
include(CPack)
