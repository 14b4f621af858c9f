# Removes what "cmake --install" installed from a build folder: every file
# its install_manifest.txt (MANIFEST) names, then every folder that
# install_folders.txt (FOLDERS) says the install made, deepest first, where
# nothing else is left in it. Nothing else is touched. DESTDIR is honoured
# as the install honoured it:
#
#   cmake --build FOLDER --target uninstall
#   DESTDIR=/tmp/stage cmake --build FOLDER --target uninstall

if(NOT EXISTS "${MANIFEST}")
    message(FATAL_ERROR "uninstall: ${MANIFEST} is not there: nothing was installed from this folder")
endif()
file(STRINGS "${MANIFEST}" files)
foreach(file IN LISTS files)
    set(path "$ENV{DESTDIR}${file}")
    if(IS_SYMLINK "${path}" OR EXISTS "${path}")
        message(STATUS "Removing ${path}")
        file(REMOVE "${path}")
        if(EXISTS "${path}")
            message(FATAL_ERROR "uninstall: cannot remove ${path}")
        endif()
    endif()
endforeach()

set(folders)
if(EXISTS "${FOLDERS}")
    file(STRINGS "${FOLDERS}" folders)
endif()
# Deepest first: a folder's own folders go before it.
list(SORT folders ORDER DESCENDING)
foreach(folder IN LISTS folders)
    set(path "$ENV{DESTDIR}${folder}")
    if(IS_DIRECTORY "${path}")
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
