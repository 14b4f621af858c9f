# Run at install time by the rules of install.cmake, for the uninstall
# target (uninstall.cmake): what the last "cmake --install" from this build
# folder installed, and where.
#
# A whole install writes its record, RECORD, anew. An install of a single
# component writes its own, PART, and leaves the whole install's alone; the
# uninstall, which undoes a whole install and never half of one, refuses
# while that is there, and the next whole install removes it. The installs
# that stage a package (CPack's, through CPackProjectConfig.cmake, and the
# deb target's, write_deb.cmake) write neither, and take no lock: they set
# VORMIKAN_STAGING_INSTALL in the environment of their installs.
#
# The record is written before anything is installed, naming every file
# the install may write with each content it may have there, and every
# folder it may make, as "complete=no"; once everything is installed it is
# written again, with what was installed, as "complete=yes". So an install
# that fails or is killed half way leaves a record that names all it may
# have written. Installs and uninstalls from one build folder take turns,
# on an fcntl lock (file(LOCK)) of RECORD's folder's install_record.lock.
#
# Each record is text, a line each, every path as the bytes it is:
#
#   vormikan install record
#   component=NAME       the component installed alone; empty for a whole install
#   complete=yes|no      whether the install ended; a record without it did
#   destdir=PATH         the DESTDIR as the file system resolves it, from the root; empty for none
#   destdir_given=PATH   the DESTDIR as the install was given it (it may be relative)
#   prefix=PATH          the prefix as the file system resolves it under the DESTDIR
#   installed=SHA256 PATH  each file installed (or that may be), from the root as the
#                        file system resolved it, and the SHA-256 of its bytes as
#                        installed; a path may come more than once, with each content
#   absent=PATH          each file of an unfinished install that was not there before it
#   made=PATH            each folder the install made (or may make), from the root as
#                        resolved, deepest first
#
# The records of earlier versions name their files and folders without the
# DESTDIR and without their bytes, as file=PATH and folder=PATH; they are
# still read, and undone as they were.
#
# No path of it holds a line feed: vormikan_install_begins refuses such a
# prefix or DESTDIR before anything is installed.

include("${CMAKE_CURRENT_LIST_DIR}/paths.cmake")

# vormikan_read_install_record(FILE PREFIX): the record FILE, read as it
# was written, byte for byte (file(STRINGS) would split a path at a byte it
# does not take for text): its keys as the variables PREFIXcomponent,
# PREFIXcomplete, PREFIXdestdir, PREFIXdestdir_given and PREFIXprefix, and
# its paths, a line each, as PREFIXfiles and PREFIXfolders (an earlier
# version's), PREFIXinstalled, PREFIXabsent and PREFIXmade. Stops where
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
    set(${prefix}complete yes)
    foreach(vormikan_record_key files folders installed absent made)
        set(${prefix}${vormikan_record_key} "")
    endforeach()
    while(NOT vormikan_record_text STREQUAL "")
        next_line(vormikan_record_text vormikan_record_line vormikan_record_newline)
        if(vormikan_record_line MATCHES "^(component|complete|destdir|destdir_given|prefix)=(.*)$")
            set(${prefix}${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
        elseif(vormikan_record_line MATCHES "^(file|folder)=(.*)$")
            string(APPEND ${prefix}${CMAKE_MATCH_1}s "${CMAKE_MATCH_2}\n")
        elseif(vormikan_record_line MATCHES "^(installed|absent|made)=(.*)$")
            string(APPEND ${prefix}${CMAKE_MATCH_1} "${CMAKE_MATCH_2}\n")
        endif()
    endwhile()
    foreach(vormikan_record_key component destdir destdir_given prefix)
        if(NOT DEFINED ${prefix}${vormikan_record_key})
            message(FATAL_ERROR "${file} names no ${vormikan_record_key}")
        endif()
    endforeach()
endmacro()

# vormikan_resolve_path(OUT PATH): PATH as the file system resolves it,
# from the root: a "\" taken for a "/", as CMake's install takes it, a
# relative PATH from the folder the command runs in, then each symbolic
# link and each ".." in turn, part by part, also in folders that are not
# there yet, as "realpath -m" does. (CMake's own file(REAL_PATH) takes a
# ".." after a link off in the text, where the file system goes up from
# where the link leads.)
function(vormikan_resolve_path out path)
    string(REPLACE "\\" "/" path "${path}")
    execute_process(COMMAND realpath -m -- "${path}"
        OUTPUT_VARIABLE resolved ERROR_VARIABLE error RESULT_VARIABLE status)
    if(NOT status STREQUAL "0")
        message(FATAL_ERROR "realpath could not resolve ${path}: ${error}")
    endif()
    string(REGEX REPLACE "\n$" "" resolved "${resolved}")
    set(${out} "${resolved}" PARENT_SCOPE)
endfunction()

# vormikan_install_lock(RECORD WHO): waits for the lock of the installs and
# uninstalls from RECORD's folder, saying so where another one holds it, and
# holds it until this process ends. WHO (install, uninstall) names the
# caller in what it says. Stops, naming the folder, where the lock cannot
# be taken there at all.
function(vormikan_install_lock record who)
    get_filename_component(folder "${record}" DIRECTORY)
    set(lock "${folder}/install_record.lock")
    # file(LOCK) stops in its own words where it cannot open the file, as
    # where another user (root, through sudo) made it.
    if(EXISTS "${lock}")
        execute_process(COMMAND test -w "${lock}" RESULT_VARIABLE writable)
        if(NOT writable STREQUAL "0")
            message(FATAL_ERROR "vormikan's ${who} cannot take its lock ${lock}, which another "
                "user made (root, through sudo, say): nothing was done. Run it as that user, or "
                "remove the lock where no install or uninstall of theirs is running.")
        endif()
    endif()
    file(LOCK "${lock}" GUARD PROCESS TIMEOUT 0 RESULT_VARIABLE locked)
    if(NOT locked STREQUAL "0")
        if(NOT EXISTS "${lock}" OR IS_SYMLINK "${lock}")
            message(FATAL_ERROR "vormikan's ${who} cannot take its lock in ${folder} (${locked}): "
                "nothing was done. It must be able to write there.")
        endif()
        message(STATUS "Waiting for the install or uninstall that is running from ${folder}")
        file(LOCK "${lock}" GUARD PROCESS RESULT_VARIABLE locked)
        if(NOT locked STREQUAL "0")
            message(FATAL_ERROR "vormikan's ${who} cannot take its lock in ${folder} (${locked})")
        endif()
    endif()
endfunction()

# vormikan_write_record(FILE TEXT): writes the record FILE whole, or not
# at all, through a file beside it that then takes its name.
function(vormikan_write_record file text)
    file(WRITE "${file}.new" "${text}")
    file(RENAME "${file}.new" "${file}")
endfunction()

# vormikan_by_depth(OUT PATHS KEY): the PATHS, a line each, each once, as
# lines "KEY=PATH", a folder's own folders, deeper than itself, before it.
function(vormikan_by_depth out paths key)
    set(unique "")
    set(deepest 0)
    while(NOT paths STREQUAL "")
        next_line(paths path newline)
        string(FIND "\n${unique}" "\n${path}\n" known)
        if(known LESS 0)
            string(APPEND unique "${path}\n")
            string(REGEX REPLACE "[^/]" "" slashes "${path}")
            string(LENGTH "${slashes}" depth)
            if(depth GREATER deepest)
                set(deepest ${depth})
            endif()
        endif()
    endwhile()
    set(lines "")
    foreach(depth RANGE ${deepest} 0 -1)
        set(rest "${unique}")
        while(NOT rest STREQUAL "")
            next_line(rest path newline)
            string(REGEX REPLACE "[^/]" "" slashes "${path}")
            string(LENGTH "${slashes}" path_depth)
            if(path_depth EQUAL depth)
                string(APPEND lines "${key}=${path}\n")
            endif()
        endwhile()
    endforeach()
    set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# vormikan_install_begins(RECORD PART SOURCES FOLDER...): before anything is
# installed. Stops where the prefix or the DESTDIR holds a ";" or a line
# feed: CMake's install lists what it installed with a ";" between the
# paths, and its manifest a path a line, so such a path would be split in
# two and could never be read back. Takes a "\" in either for the "/" that
# CMake's install makes of it when it makes a folder, so that all of the
# install goes where its folders go. Then takes the lock, and writes the
# record of an install that has not ended: SOURCES, two lines a file, the
# folder under the prefix that it goes into and the file it is installed
# from, as the files it may write (the program in bin also as the tools
# vormikan_strip and vormikan_objcopy leave it); and as the folders it may
# make, those FOLDERs and their parents up to the first that is there
# already. Something there that is no folder (a file, or a symbolic link,
# dangling or not) ends the walk up as well: an install does not make it.
# The folders that an earlier
# install into the same DESTDIR and prefix made, and that are still there,
# are taken as this one's, from either record. Where the record cannot be
# written, nothing is installed. Sets, for vormikan_install_ends,
# vormikan_install_destdir, vormikan_install_prefix and
# vormikan_new_folders (a line each).
function(vormikan_install_begins record part sources)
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
    string(REPLACE "\\" "/" prefix_given "${CMAKE_INSTALL_PREFIX}")
    set(CMAKE_INSTALL_PREFIX "${prefix_given}" PARENT_SCOPE)
    if(NOT "$ENV{DESTDIR}" STREQUAL "")
        string(REPLACE "\\" "/" destdir_given "$ENV{DESTDIR}")
        set(ENV{DESTDIR} "${destdir_given}")
    endif()
    if(NOT "$ENV{VORMIKAN_STAGING_INSTALL}" STREQUAL "")
        return()
    endif()
    if("${CMAKE_INSTALL_COMPONENT}" STREQUAL "")
        set(written "${record}")
    else()
        set(written "${part}")
    endif()
    get_filename_component(build_folder "${written}" DIRECTORY)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E touch "${written}.new"
        RESULT_VARIABLE status ERROR_VARIABLE error)
    if(NOT status STREQUAL "0")
        string(STRIP "${error}" error)
        message(FATAL_ERROR "vormikan cannot be installed from ${build_folder}: the record of "
            "what the install writes, which the uninstall reads, cannot be written into that "
            "folder (${error}). Nothing was installed; install as a user who can write there.")
    endif()
    file(REMOVE "${written}.new")
    vormikan_install_lock("${record}" install)

    # Where the install goes, as the file system resolves it. A relative
    # DESTDIR or prefix is the install's, from the folder it runs in, as
    # CMake's install takes it.
    set(destdir "")
    if(NOT "$ENV{DESTDIR}" STREQUAL "")
        vormikan_resolve_path(destdir "$ENV{DESTDIR}")
    endif()
    # (get_filename_component(ABSOLUTE) would take a ".." off in the text.)
    set(prefix "${prefix_given}")
    if(NOT IS_ABSOLUTE "${prefix}")
        get_filename_component(prefix "${prefix}" ABSOLUTE)
    endif()
    set(raw_root "$ENV{DESTDIR}${prefix}")
    vormikan_resolve_path(root "${raw_root}")
    string(LENGTH "${destdir}/" length)
    string(SUBSTRING "${root}/" 0 ${length} head)
    if(NOT destdir STREQUAL "" AND head STREQUAL "${destdir}/")
        string(SUBSTRING "${root}" ${length} -1 prefix)
        set(prefix "/${prefix}")
    else()
        set(prefix "${root}")
    endif()

    set(candidates "")
    foreach(relative IN LISTS ARGN)
        vormikan_resolve_path(folder "${raw_root}/${relative}")
        while(NOT EXISTS "${folder}" AND NOT IS_SYMLINK "${folder}")
            string(APPEND candidates "${folder}\n")
            get_filename_component(parent "${folder}" DIRECTORY)
            if(parent STREQUAL folder)
                break()
            endif()
            set(folder "${parent}")
        endwhile()
    endforeach()
    # The folders that an earlier install into the same place made, and
    # that are still there, are this one's too.
    set(earlier "")
    foreach(earlier_record IN ITEMS "${record}" "${part}")
        if(EXISTS "${earlier_record}")
            vormikan_read_install_record("${earlier_record}" earlier_)
            if(earlier_destdir STREQUAL destdir AND earlier_prefix STREQUAL prefix)
                string(APPEND earlier "${earlier_made}")
                while(NOT earlier_folders STREQUAL "")
                    next_line(earlier_folders folder newline)
                    string(APPEND earlier "${earlier_destdir}${folder}\n")
                endwhile()
            endif()
        endif()
    endforeach()
    vormikan_by_depth(made "${candidates}${earlier}" made)

    # Each file it may write, with each content it may have there.
    set(installed "")
    set(absent "")
    while(NOT sources STREQUAL "")
        next_line(sources relative newline)
        next_line(sources source newline)
        get_filename_component(name "${source}" NAME)
        vormikan_resolve_path(path "${raw_root}/${relative}/${name}")
        if(NOT EXISTS "${path}" AND NOT IS_SYMLINK "${path}")
            string(APPEND absent "absent=${path}\n")
        endif()
        if(EXISTS "${source}")
            file(SHA256 "${source}" hash)
            string(APPEND installed "installed=${hash} ${path}\n")
        endif()
        if(CMAKE_INSTALL_DO_STRIP AND relative STREQUAL "bin" AND EXISTS "${source}")
            # The program as strip leaves it, and as objcopy then does: a
            # stripped copy in the build folder, removed again.
            set(copy "${build_folder}/install_record_stripped")
            file(COPY_FILE "${source}" "${copy}")
            foreach(step strip objcopy)
                if(NOT vormikan_${step} STREQUAL "")
                    set(arguments "${copy}")
                    if(step STREQUAL "objcopy")
                        set(arguments --remove-section=.comment "${copy}")
                    endif()
                    execute_process(COMMAND "${vormikan_${step}}" ${arguments}
                        OUTPUT_QUIET ERROR_QUIET)
                    file(SHA256 "${copy}" hash)
                    string(APPEND installed "installed=${hash} ${path}\n")
                endif()
            endforeach()
            file(REMOVE "${copy}")
        endif()
    endwhile()
    string(CONCAT text "vormikan install record\n"
        "component=${CMAKE_INSTALL_COMPONENT}\ncomplete=no\ndestdir=${destdir}\n"
        "destdir_given=$ENV{DESTDIR}\nprefix=${prefix}\n${installed}${absent}${made}")
    vormikan_write_record("${written}" "${text}")

    set(vormikan_install_destdir "${destdir}" PARENT_SCOPE)
    set(vormikan_install_prefix "${prefix}" PARENT_SCOPE)
    set(vormikan_new_folders "${candidates}${earlier}" PARENT_SCOPE)
endfunction()

# vormikan_install_ends(RECORD PART): after everything was installed,
# writes the record of this install (RECORD for a whole one, PART for one
# component) again, whole: its component, DESTDIR and prefix, every file
# that CMAKE_INSTALL_MANIFEST_FILES lists, where the file system put it and
# with its bytes as they are now (stripped, where they were), and the
# folders of vormikan_new_folders that are now real folders.
function(vormikan_install_ends record part)
    if(NOT "$ENV{VORMIKAN_STAGING_INSTALL}" STREQUAL "")
        return()
    endif()
    set(destdir "${vormikan_install_destdir}")
    set(candidates "${vormikan_new_folders}")
    set(folders "")
    while(NOT candidates STREQUAL "")
        next_line(candidates folder newline)
        if(IS_DIRECTORY "${folder}" AND NOT IS_SYMLINK "${folder}")
            string(APPEND folders "${folder}\n")
        endif()
    endwhile()
    vormikan_by_depth(made "${folders}" made)

    # The installed files: CMake's own list, its ";"s all between paths,
    # each without the DESTDIR.
    set(installed "")
    if(NOT "${CMAKE_INSTALL_MANIFEST_FILES}" STREQUAL "")
        string(REPLACE ";" "\n" files "${CMAKE_INSTALL_MANIFEST_FILES}\n")
        while(NOT files STREQUAL "")
            next_line(files file newline)
            vormikan_resolve_path(path "$ENV{DESTDIR}${file}")
            file(SHA256 "${path}" hash)
            string(APPEND installed "installed=${hash} ${path}\n")
        endwhile()
    endif()
    if("${CMAKE_INSTALL_COMPONENT}" STREQUAL "")
        set(written "${record}")
    else()
        set(written "${part}")
    endif()
    string(CONCAT text "vormikan install record\n"
        "component=${CMAKE_INSTALL_COMPONENT}\ncomplete=yes\ndestdir=${destdir}\n"
        "destdir_given=$ENV{DESTDIR}\nprefix=${vormikan_install_prefix}\n${installed}${made}")
    vormikan_write_record("${written}" "${text}")
    if("${CMAKE_INSTALL_COMPONENT}" STREQUAL "")
        file(REMOVE "${part}")
    endif()
endfunction()
