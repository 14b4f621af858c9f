# Packaging: what every package shares, then the packaging module of this
# build's platform (cmake/platforms.cmake). Each module sets its package
# up, and those of DOS, Windows, the web and Linux archives install their
# own layout, so that the platform's package target (CPack's "package", or
# "cpack" in the build folder; for Debian, the deb target) makes it:
#
#   debian.cmake    vormikan_<version>_<arch>.deb, for Linux builds, made
#                   with dpkg's tools (write_deb.cmake)
#   linux_archive.cmake  vormikan-<version>-linux-<arch>.tar.gz, for Linux on
#                   another architecture (cross-built)
#   freedos.cmake   VORMIKAN.ZIP, for the DOS build
#   windows.cmake   vormikan-<version>-win64.zip, for the Windows build
#   web.cmake       vormikan-<version>-web.zip, for the WebAssembly build
#
# release.cmake is the one command that makes them all.

vormikan_platform_of_build(VORMIKAN_PLATFORM)
if(NOT VORMIKAN_PLATFORM)
    message(STATUS "No package is made for ${CMAKE_SYSTEM_NAME}: it is none of the platforms of cmake/platforms.cmake")
    return()
endif()

set(CPACK_PACKAGE_NAME vormikan)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${VORMIKAN_MAINTAINER})
if(VORMIKAN_HOMEPAGE)
    set(CPACK_PACKAGE_HOMEPAGE_URL ${VORMIKAN_HOMEPAGE})
endif()
# Every package holds the runtime and the development files, each installed
# as a component of its own (VORMIKAN_PACKAGE_COMPONENTS). CPack's installs
# leave the record of the last "cmake --install" from this folder, which
# the uninstall target reads, alone (CPackProjectConfig.cmake.in).
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME vormikan_runtime)
set(VORMIKAN_PACKAGE_COMPONENTS vormikan_runtime vormikan_development)
set(CPACK_INSTALL_CMAKE_PROJECTS)
foreach(component IN LISTS VORMIKAN_PACKAGE_COMPONENTS)
    list(APPEND CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};vormikan;${component};/")
endforeach()

# CPack reads this when it runs: it dates every file in every package, and
# stops before making one where a tool that package needs is missing.
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake)
configure_file(${CMAKE_CURRENT_LIST_DIR}/CPackProjectConfig.cmake.in
    ${CPACK_PROJECT_CONFIG_FILE} @ONLY)

# vormikan_reproducible_zips([PROGRAMS NAME...]) and
# vormikan_reproducible_tarball([PROGRAMS NAME...]): have CPack make a zip,
# or a .tar.gz, and write it again through write_zip.cmake or
# write_tarball.cmake (repack_package.cmake), so that it is the same at
# every build: the NAMEs, the package's programs as they lie under its top
# folder, with mode 755, every other file with 644. Making the package (not
# building) needs Info-ZIP's zip, or tar and gzip, which
# CPackProjectConfig.cmake asks for by name where they are missing.
macro(vormikan_reproducible_package generator)
    cmake_parse_arguments(vormikan_package "" "" "PROGRAMS" ${ARGN})
    set(CPACK_VORMIKAN_PROGRAMS ${vormikan_package_PROGRAMS})
    set(CPACK_VORMIKAN_WRITE_ZIP ${PROJECT_SOURCE_DIR}/cmake/packaging/write_zip.cmake)
    set(CPACK_VORMIKAN_WRITE_TARBALL ${PROJECT_SOURCE_DIR}/cmake/packaging/write_tarball.cmake)
    set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/packaging/repack_package.cmake)
    set(CPACK_GENERATOR ${generator})
endmacro()
macro(vormikan_reproducible_zips)
    vormikan_tool_path(CPACK_VORMIKAN_ZIP ZIP)
    vormikan_reproducible_package(ZIP ${ARGN})
endmacro()
macro(vormikan_reproducible_tarball)
    vormikan_tool_path(CPACK_VORMIKAN_TAR TAR)
    vormikan_tool_path(CPACK_VORMIKAN_GZIP GZIP)
    vormikan_reproducible_package(TGZ ${ARGN})
endmacro()

# vormikan_package_file_name(OUT): the file name of this platform's package,
# as its row gives it, without the extension (.tar.gz is one).
function(vormikan_package_file_name out)
    vormikan_package_name(name ${VORMIKAN_PLATFORM} ${PROJECT_VERSION})
    string(REGEX REPLACE "(\\.tar)?\\.[A-Za-z]+$" "" name "${name}")
    set(${out} "${name}" PARENT_SCOPE)
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/${VORMIKAN_PLATFORM_${VORMIKAN_PLATFORM}_MODULE})
# CPack makes the packages whose module chose a generator of its.
if(CPACK_GENERATOR)
    include(CPack)
endif()
