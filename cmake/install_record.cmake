# Run at install time by the rules of install.cmake, for the uninstall
# target (uninstall.cmake): what the last "cmake --install" from this build
# folder installed, and where.
#
# A whole install writes its record, RECORD, anew. An install of a single
# component writes its own, PART, and leaves the whole install's alone; the
# uninstall, which undoes a whole install and never half of one, refuses
# while that is there, and the next whole install removes it. CPack's own
# installs into its staging folders write neither: its configuration
# (CPackProjectConfig.cmake) sets VORMIKAN_CPACK_INSTALL in the environment
# of its installs.
#
# Each record is text, a line each, every path as the bytes it is:
#
#   vormikan install record
#   component=NAME       the component installed alone; empty for a whole install
#   destdir=PATH         the DESTDIR, from the root; empty for none
#   destdir_given=PATH   the DESTDIR as the install was given it (it may be relative)
#   prefix=PATH          the prefix, from the root
#   file=PATH            each file installed, without the DESTDIR
#   folder=PATH          each folder the install made, without the DESTDIR, deepest first
#
# No path of it holds a line feed: vormikan_install_begins refuses such a
# prefix or DESTDIR before anything is installed.

include("${CMAKE_CURRENT_LIST_DIR}/paths.cmake")

# vormikan_read_install_record(FILE PREFIX): the record FILE, read as it
# was written, byte for byte (file(STRINGS) would split a path at a byte it
# does not take for text): its keys as the variables PREFIXcomponent,
# PREFIXdestdir, PREFIXdestdir_given and PREFIXprefix, and its files and
# folders, a path a line, as PREFIXfiles and PREFIXfolders. Stops where
# FILE is no such record.
macro(vormikan_read_install_record file prefix)
    file(READ "${file}" vormikan_record_text)
    next_line(vormikan_record_text vormikan_record_line vormikan_record_newline)
    if(NOT vormikan_record_line STREQUAL "vormikan install record")
        message(FATAL_ERROR "${file} is not a record of an install")
    endif()
    foreach(vormikan_record_key component destdir destdir_given prefix)
        unset(${prefix}${vormikan_record_key})
    endforeach()
    set(${prefix}files "")
    set(${prefix}folders "")
    while(NOT vormikan_record_text STREQUAL "")
        next_line(vormikan_record_text vormikan_record_line vormikan_record_newline)
        if(vormikan_record_line MATCHES "^(component|destdir|destdir_given|prefix)=(.*)$")
            set(${prefix}${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
        elseif(vormikan_record_line MATCHES "^(file|folder)=(.*)$")
            string(APPEND ${prefix}${CMAKE_MATCH_1}s "${CMAKE_MATCH_2}\n")
        endif()
    endwhile()
    foreach(vormikan_record_key component destdir destdir_given prefix)
        if(NOT DEFINED ${prefix}${vormikan_record_key})
            message(FATAL_ERROR "${file} names no ${vormikan_record_key}")
        endif()
    endforeach()
endmacro()

# vormikan_install_begins(FOLDER...): before anything is installed. Stops
# where the prefix or the DESTDIR holds a ";" or a line feed: CMake's
# install lists what it installed with a ";" between the paths, and its
# manifest a path a line, so such a path would be split in two and could
# never be read back. Then sets, for vormikan_install_ends,
# vormikan_install_destdir (the DESTDIR from the root, empty for none),
# vormikan_install_prefix (the prefix from the root) and
# vormikan_new_folders: a line each, the folders that installing into
# PREFIX/FOLDER may make, those FOLDERs and their parents up to the first
# that is there already. Something there that is no folder (a file, or a
# symbolic link, dangling or not) ends the walk up as well: an install does
# not make it.
function(vormikan_install_begins)
    if(CMAKE_INSTALL_PREFIX MATCHES "[;\n]")
        set(unlistable "the prefix ${CMAKE_INSTALL_PREFIX}")
    elseif("$ENV{DESTDIR}" MATCHES "[;\n]")
        set(unlistable "DESTDIR=$ENV{DESTDIR}")
    endif()
    if(DEFINED unlistable)
        message(FATAL_ERROR "vormikan cannot be installed into ${unlistable}: it holds a \";\" or a "
            "line feed, and CMake's install would split such a path in two. Nothing was "
            "installed; choose a path without them.")
    endif()
    if(NOT "$ENV{VORMIKAN_CPACK_INSTALL}" STREQUAL "")
        return()
    endif()
    # A relative DESTDIR or prefix is the install's, from the folder it runs
    # in, as CMake's install takes it.
    set(destdir "")
    if(NOT "$ENV{DESTDIR}" STREQUAL "")
        get_filename_component(destdir "$ENV{DESTDIR}" ABSOLUTE)
    endif()
    get_filename_component(prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
    set(candidates "")
    foreach(relative IN LISTS ARGN)
        set(folder "${prefix}/${relative}")
        while(NOT EXISTS "${destdir}${folder}" AND NOT IS_SYMLINK "${destdir}${folder}")
            string(FIND "\n${candidates}" "\n${folder}\n" known)
            if(known LESS 0)
                string(APPEND candidates "${folder}\n")
            endif()
            get_filename_component(parent "${folder}" DIRECTORY)
            if(parent STREQUAL folder)
                break()
            endif()
            set(folder "${parent}")
        endwhile()
    endforeach()
    set(vormikan_install_destdir "${destdir}" PARENT_SCOPE)
    set(vormikan_install_prefix "${prefix}" PARENT_SCOPE)
    set(vormikan_new_folders "${candidates}" PARENT_SCOPE)
endfunction()

# vormikan_install_ends(RECORD PART): after everything was installed,
# writes the record of this install (RECORD for a whole one, PART for one
# component): its component, DESTDIR and prefix, every file that
# CMAKE_INSTALL_MANIFEST_FILES lists, and the folders of
# vormikan_new_folders that are now real folders, with those that either
# record named from an earlier install into the same DESTDIR and prefix and
# that are still there.
function(vormikan_install_ends record part)
    if(NOT "$ENV{VORMIKAN_CPACK_INSTALL}" STREQUAL "")
        return()
    endif()
    set(destdir "${vormikan_install_destdir}")
    set(candidates "${vormikan_new_folders}")
    foreach(earlier_record IN ITEMS "${record}" "${part}")
        if(EXISTS "${earlier_record}")
            vormikan_read_install_record("${earlier_record}" earlier_)
            if(earlier_destdir STREQUAL destdir AND earlier_prefix STREQUAL vormikan_install_prefix)
                string(APPEND candidates "${earlier_folders}")
            endif()
        endif()
    endforeach()

    # The folders that are folders now, a line each, once, by depth: a
    # folder's own folders, deeper than itself, come before it.
    set(made "")
    set(deepest 0)
    while(NOT candidates STREQUAL "")
        next_line(candidates folder newline)
        set(path "${destdir}${folder}")
        string(FIND "\n${made}" "\n${folder}\n" known)
        if(known LESS 0 AND IS_DIRECTORY "${path}" AND NOT IS_SYMLINK "${path}")
            string(APPEND made "${folder}\n")
            string(REGEX REPLACE "[^/]" "" slashes "${folder}")
            string(LENGTH "${slashes}" depth)
            if(depth GREATER deepest)
                set(deepest ${depth})
            endif()
        endif()
    endwhile()
    set(folders "")
    foreach(depth RANGE ${deepest} 0 -1)
        set(rest "${made}")
        while(NOT rest STREQUAL "")
            next_line(rest folder newline)
            string(REGEX REPLACE "[^/]" "" slashes "${folder}")
            string(LENGTH "${slashes}" folder_depth)
            if(folder_depth EQUAL depth)
                string(APPEND folders "folder=${folder}\n")
            endif()
        endwhile()
    endforeach()

    # The installed files: CMake's own list, its ";"s all between paths.
    set(files "")
    if(NOT "${CMAKE_INSTALL_MANIFEST_FILES}" STREQUAL "")
        string(REPLACE ";" "\nfile=" files "file=${CMAKE_INSTALL_MANIFEST_FILES}\n")
    endif()
    if("${CMAKE_INSTALL_COMPONENT}" STREQUAL "")
        set(written "${record}")
    else()
        set(written "${part}")
    endif()
    file(WRITE "${written}" "vormikan install record\ncomponent=${CMAKE_INSTALL_COMPONENT}\n"
        "destdir=${destdir}\ndestdir_given=$ENV{DESTDIR}\nprefix=${vormikan_install_prefix}\n"
        "${files}${folders}")
    if("${CMAKE_INSTALL_COMPONENT}" STREQUAL "")
        file(REMOVE "${part}")
    endif()
endfunction()
