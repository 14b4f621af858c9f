# Run at install time by the rules of install.cmake, for the uninstall
# target (uninstall.cmake): which folders an install made, and into which
# DESTDIR it went.
#
# vormikan_folders_to_make(OUT PREFIX FOLDER...): before anything is
# installed, OUT is the folders that installing into PREFIX/FOLDER may make
# (paths without DESTDIR): those of them and of their parents up to the
# first that is there already. Something that is there but is no folder (a
# file, or a symbolic link, dangling or not) ends the walk up as well: an
# install does not make it.
function(vormikan_folders_to_make out prefix)
    set(candidates)
    foreach(relative IN LISTS ARGN)
        set(folder "${prefix}/${relative}")
        while(NOT EXISTS "$ENV{DESTDIR}${folder}" AND NOT IS_SYMLINK "$ENV{DESTDIR}${folder}")
            list(APPEND candidates "${folder}")
            get_filename_component(parent "${folder}" DIRECTORY)
            if(parent STREQUAL folder)
                break()
            endif()
            set(folder "${parent}")
        endwhile()
    endforeach()
    list(REMOVE_DUPLICATES candidates)
    set(${out} "${candidates}" PARENT_SCOPE)
endfunction()

# vormikan_record_folders(FILE CANDIDATES): after everything was installed,
# writes FILE: a first line "DESTDIR=" with the DESTDIR of this install,
# then one a line, the CANDIDATES that are now real folders, made by this
# install, and the folders that FILE named from an earlier install into the
# same DESTDIR that are still there.
function(vormikan_record_folders file candidates)
    set(made)
    if(EXISTS "${file}")
        file(STRINGS "${file}" earlier)
        list(POP_FRONT earlier earlier_destdir)
        if(earlier_destdir STREQUAL "DESTDIR=$ENV{DESTDIR}")
            list(APPEND candidates ${earlier})
        endif()
    endif()
    foreach(folder IN LISTS candidates)
        set(path "$ENV{DESTDIR}${folder}")
        if(IS_DIRECTORY "${path}" AND NOT IS_SYMLINK "${path}")
            list(APPEND made "${folder}")
        endif()
    endforeach()
    list(REMOVE_DUPLICATES made)
    list(PREPEND made "DESTDIR=$ENV{DESTDIR}")
    list(JOIN made "\n" text)
    file(WRITE "${file}" "${text}\n")
endfunction()
