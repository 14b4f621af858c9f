# Removes what "cmake --install" installed from a build folder: every file
# its install_manifest.txt (MANIFEST) names, then every folder that
# install_folders.txt (FOLDERS) says the install made, deepest first, where
# nothing else is left in it. Nothing else is touched.
#
#   cmake --build FOLDER --target uninstall
#
# The files and folders are removed under the DESTDIR that the install went
# into, which FOLDERS records; a DESTDIR given here must be that one, or
# nothing is removed.

cmake_minimum_required(VERSION 3.25)

if(NOT EXISTS "${MANIFEST}")
    message(FATAL_ERROR "uninstall: ${MANIFEST} is not there: nothing was installed from this folder")
endif()
set(folders)
set(destdir "")
if(EXISTS "${FOLDERS}")
    file(STRINGS "${FOLDERS}" folders)
    list(POP_FRONT folders record)
    if(NOT record MATCHES "^DESTDIR=(.*)$")
        message(FATAL_ERROR "uninstall: ${FOLDERS} does not begin with the install's DESTDIR")
    endif()
    set(destdir "${CMAKE_MATCH_1}")
endif()
if(NOT "$ENV{DESTDIR}" STREQUAL "" AND NOT "$ENV{DESTDIR}" STREQUAL destdir)
    if(destdir STREQUAL "")
        set(where "no DESTDIR")
    else()
        set(where "DESTDIR=${destdir}")
    endif()
    message(FATAL_ERROR "uninstall: the install from this folder went into ${where}, not DESTDIR=$ENV{DESTDIR}: nothing removed; run it again without DESTDIR")
endif()
if(NOT destdir STREQUAL "")
    message(STATUS "Removing what was installed into DESTDIR=${destdir}")
endif()

file(STRINGS "${MANIFEST}" files)
foreach(file IN LISTS files)
    set(path "${destdir}${file}")
    if(IS_SYMLINK "${path}" OR EXISTS "${path}")
        message(STATUS "Removing ${path}")
        file(REMOVE "${path}")
        if(IS_SYMLINK "${path}" OR EXISTS "${path}")
            message(FATAL_ERROR "uninstall: cannot remove ${path}")
        endif()
    endif()
endforeach()

# Deepest first: a folder's own folders go before it.
list(SORT folders ORDER DESCENDING)
foreach(folder IN LISTS folders)
    set(path "${destdir}${folder}")
    if(IS_DIRECTORY "${path}" AND NOT IS_SYMLINK "${path}")
        file(GLOB left "${path}/*" "${path}/.*")
        if(left)
            message(STATUS "Keeping ${path}: it holds files that were not installed")
        else()
            message(STATUS "Removing ${path}")
            file(REMOVE_RECURSE "${path}")
        endif()
    endif()
endforeach()
file(REMOVE "${MANIFEST}" "${FOLDERS}")
