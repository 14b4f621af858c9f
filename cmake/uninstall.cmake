# Removes what the last whole "cmake --install" from a build folder
# installed, as its RECORD (install_record.cmake) names it: every file it
# installed, then every folder it made, deepest first, each with a call
# that removes only an empty folder. Nothing is removed recursively, and
# nothing that the install did not put there: a folder that holds a user's
# file stays, and that is success.
#
#   cmake --build FOLDER --target uninstall
#
# The files and folders are removed under the DESTDIR that the install
# went into; a DESTDIR given here must be that one, or nothing is removed.
# Where the last install was of a single component (its record is PART),
# the uninstall refuses and removes nothing. Where a file it installed
# cannot be removed, the uninstall names it, fails, and keeps the record,
# so that it can be run again.

cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/install_record.cmake")

# read_record(FILE): the record FILE's keys, files and folders as variables
# of the same names (vormikan_read_install_record), and where, the prefix
# and the DESTDIR it went into, in words.
macro(read_record file)
    vormikan_read_install_record("${file}" "")
    set(where "${prefix}")
    if(NOT destdir STREQUAL "")
        set(where "${prefix} under DESTDIR=${destdir}")
    endif()
endmacro()

# Where the last install was of one component: refused, saying where that
# and the last whole install went.
if(EXISTS "${PART}")
    read_record("${PART}")
    set(part "the component ${component} alone, into ${where}")
    set(whole "")
    if(EXISTS "${RECORD}")
        read_record("${RECORD}")
        set(whole " (the last whole install went into ${where})")
    endif()
    message(FATAL_ERROR "uninstall: the last install from this folder was of ${part}${whole}. "
        "The uninstall undoes a whole install, never a part of one, so nothing was removed. "
        "To remove an install, install all of vormikan there again (cmake --install without "
        "--component), then run the uninstall.")
endif()
if(NOT EXISTS "${RECORD}")
    message(FATAL_ERROR "uninstall: nothing was installed from this folder (there is no ${RECORD})")
endif()
read_record("${RECORD}")

# The DESTDIR given here, where one is, as the install was given it or the
# same folder from here.
if(NOT "$ENV{DESTDIR}" STREQUAL "" AND NOT "$ENV{DESTDIR}" STREQUAL destdir_given)
    get_filename_component(given "$ENV{DESTDIR}" ABSOLUTE)
    if(NOT given STREQUAL destdir)
        if(destdir STREQUAL "")
            set(into "no DESTDIR")
        else()
            set(into "DESTDIR=${destdir}")
        endif()
        message(FATAL_ERROR "uninstall: the install from this folder went into ${into}, not "
            "DESTDIR=$ENV{DESTDIR}: nothing removed; run it again without DESTDIR")
    endif()
endif()
if(NOT destdir STREQUAL "")
    message(STATUS "Removing what was installed into DESTDIR=${destdir}")
endif()

set(left "")
while(NOT files STREQUAL "")
    next_line(files file newline)
    set(path "${destdir}${file}")
    if(IS_DIRECTORY "${path}" AND NOT IS_SYMLINK "${path}")
        message(STATUS "Keeping ${path}: a folder now, not the file that was installed")
    elseif(IS_SYMLINK "${path}" OR EXISTS "${path}")
        message(STATUS "Removing ${path}")
        file(REMOVE "${path}")
        if(IS_SYMLINK "${path}" OR EXISTS "${path}")
            string(APPEND left "\n  ${path}")
        endif()
    endif()
endwhile()

# rmdir removes a folder only where it is empty: one that holds anything
# that was not installed stays as it is.
while(NOT folders STREQUAL "")
    next_line(folders folder newline)
    set(path "${destdir}${folder}")
    if(IS_DIRECTORY "${path}" AND NOT IS_SYMLINK "${path}")
        execute_process(COMMAND rmdir -- "${path}" RESULT_VARIABLE status
            OUTPUT_QUIET ERROR_QUIET)
        if(status STREQUAL "0")
            message(STATUS "Removing ${path}")
        else()
            message(STATUS "Keeping ${path}: it holds what was not installed")
        endif()
    endif()
endwhile()

if(NOT left STREQUAL "")
    message(FATAL_ERROR "uninstall: these files that the install put there could not be "
        "removed:${left}\nThe record of the install stays, so that the uninstall can be run "
        "again once they can be.")
endif()
file(REMOVE "${RECORD}")
