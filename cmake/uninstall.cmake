# Removes what the last whole "cmake --install" from a build folder
# installed, as its RECORD (install_record.cmake) names it: every file it
# installed, then every folder it made, deepest first, each with a call
# that removes only an empty folder. Nothing is removed recursively, and
# never a byte that the install did not write: a file is removed only
# where it is still the file the install wrote, with the same bytes, at
# the place the file system resolved then (not one reached through a link
# that was not there); any other is kept and named, and so is a folder
# that holds a user's file, and that is success.
#
#   cmake --build FOLDER --target uninstall
#
# The files and folders are removed under the DESTDIR that the install
# went into; a DESTDIR given here must be that one, or nothing is removed.
# Where the last install was of a single component (its record is PART),
# the uninstall refuses and removes nothing. Where a file it installed
# cannot be removed, the uninstall names it, fails, and keeps the record,
# so that it can be run again. An install that did not end is undone as
# far as its record, written before it began, names it; a file there that
# was not there before it and is not what it would have written may be
# one it was writing when it stopped: that is kept, named, and fails the
# uninstall. It waits for an install or uninstall from the same folder
# that is running.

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
vormikan_install_lock("${RECORD}" uninstall)
if(EXISTS "${PART}")
    message(FATAL_ERROR "uninstall: an install of one component alone from this folder ended "
        "while this waited for it: nothing was removed; run the uninstall again to see where")
endif()
if(NOT EXISTS "${RECORD}")
    message(FATAL_ERROR "uninstall: nothing was installed from this folder (there is no ${RECORD})")
endif()
read_record("${RECORD}")

# The DESTDIR given here, where one is, as the install was given it or the
# same folder from here.
if(NOT "$ENV{DESTDIR}" STREQUAL "" AND NOT "$ENV{DESTDIR}" STREQUAL destdir_given)
    get_filename_component(given "$ENV{DESTDIR}" ABSOLUTE)
    if(NOT installed STREQUAL "")
        vormikan_resolve_path(given "$ENV{DESTDIR}")
    endif()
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

if(NOT complete)
    message(STATUS "The install into ${where} did not end: removing what of it is there")
endif()

# The files of a record with their bytes: each where it is still the file
# that the install wrote.
set(left "")
set(partial "")
set(seen "")
set(all "${installed}")
while(NOT installed STREQUAL "")
    next_line(installed line newline)
    string(SUBSTRING "${line}" 65 -1 path)
    string(FIND "\n${seen}" "\n${path}\n" known)
    if(known GREATER_EQUAL 0 OR (NOT EXISTS "${path}" AND NOT IS_SYMLINK "${path}"))
        continue()
    endif()
    string(APPEND seen "${path}\n")
    vormikan_resolve_path(resolved "${path}")
    set(ours NO)
    if(resolved STREQUAL path AND NOT IS_DIRECTORY "${path}")
        file(SHA256 "${path}" hash)
        string(FIND "\n${all}" "\n${hash} ${path}\n" known)
        if(known GREATER_EQUAL 0)
            set(ours YES)
        endif()
    endif()
    if(NOT ours)
        string(FIND "\n${absent}" "\n${path}\n" known)
        if(NOT complete AND known GREATER_EQUAL 0)
            string(APPEND partial "\n  ${path}")
            message(STATUS "Keeping ${path}: not the file that was installed, and not there "
                "before it: the install, which did not end, may have been writing it")
        else()
            message(STATUS "Keeping ${path}: not the file that was installed")
        endif()
        continue()
    endif()
    message(STATUS "Removing ${path}")
    file(REMOVE "${path}")
    if(EXISTS "${path}")
        string(APPEND left "\n  ${path}")
    endif()
endwhile()
# The files of an earlier version's record, without their bytes.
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

# The folders: from the root, or, in an earlier version's record, under
# the DESTDIR. rmdir removes a folder only where it is empty: one that
# holds anything that was not installed stays as it is, and so does one
# that is now reached through a link.
while(NOT folders STREQUAL "")
    next_line(folders folder newline)
    string(APPEND made "${destdir}${folder}\n")
endwhile()
while(NOT made STREQUAL "")
    next_line(made path newline)
    set(resolved "${path}")
    if(NOT all STREQUAL "")
        vormikan_resolve_path(resolved "${path}")
    endif()
    if(IS_DIRECTORY "${path}" AND NOT IS_SYMLINK "${path}" AND resolved STREQUAL path)
        execute_process(COMMAND rmdir -- "${path}" RESULT_VARIABLE status
            OUTPUT_QUIET ERROR_QUIET)
        if(status STREQUAL "0")
            message(STATUS "Removing ${path}")
        else()
            message(STATUS "Keeping ${path}: it holds what was not installed")
        endif()
    endif()
endwhile()

if(NOT partial STREQUAL "")
    message(FATAL_ERROR "uninstall: the install did not end, and these files, which were not "
        "there before it, are not what it would have written: they may be files it was "
        "writing when it stopped, or files of yours:${partial}\nThey were kept, and so is the "
        "record of the install; remove those that are not yours, then run the uninstall again.")
endif()
if(NOT left STREQUAL "")
    message(FATAL_ERROR "uninstall: these files that the install put there could not be "
        "removed:${left}\nThe record of the install stays, so that the uninstall can be run "
        "again once they can be.")
endif()
file(REMOVE "${RECORD}")
