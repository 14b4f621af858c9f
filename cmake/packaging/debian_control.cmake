# Run by CPack after it made the Debian package (CPACK_POST_BUILD_SCRIPTS):
# writes the package's control file again with the Installed-Size that
# dpkg-gencontrol would give it, and the package again around it.
#
# CPack counts what the file system takes for each folder of its staging
# tree, which differs from one file system to the next (40 KiB on a tmpfs,
# 79 on ext4, for the same files), and it has no setting for the field.
# dpkg-gencontrol's rule (deb-substvars(5)) depends on the files alone:
# each regular file and symbolic link counts its size in KiB, rounded up,
# and every other object 1 KiB: each folder, the package's top folder
# among them. The package's data part stays as CPack made it, byte for
# byte; its control part is made again as CPack makes it, its members
# owned by root and dated SOURCE_DATE_EPOCH; and the package itself, an ar
# archive, with every member dated so too.
#
# It takes ar, tar and gzip from PATH, as CPackProjectConfig.cmake found
# them there.

foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(NOT package MATCHES "\\.deb$")
        continue()
    endif()
    set(epoch "$ENV{SOURCE_DATE_EPOCH}")
    set(work "${package}.control")
    file(REMOVE_RECURSE "${work}")
    file(MAKE_DIRECTORY "${work}/control")
    foreach(member debian-binary control.tar.gz data.tar.gz)
        execute_process(COMMAND ar p "${package}" ${member} OUTPUT_FILE "${work}/${member}"
            COMMAND_ERROR_IS_FATAL ANY)
    endforeach()

    # The installed files and folders, as the data part lists them: each
    # line "MODE OWNER SIZE DATE TIME NAME" (a link's "NAME -> TARGET").
    execute_process(COMMAND tar --numeric-owner -tvzf "${work}/data.tar.gz"
        OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
    string(REPLACE "\n" ";" entries "${listing}")
    # The package's top folder, which the listing does not name.
    set(size 1)
    foreach(entry IN LISTS entries)
        if(entry STREQUAL "")
            continue()
        endif()
        if(NOT entry MATCHES "^(.)[^ ]* +[^ ]+ +([0-9]+) +[^ ]+ +[^ ]+ +(.*)$")
            message(FATAL_ERROR "debian_control.cmake: cannot read the data part's entry: ${entry}")
        endif()
        set(type "${CMAKE_MATCH_1}")
        set(bytes "${CMAKE_MATCH_2}")
        if(type STREQUAL "l")
            # A link's own size is that of the path it holds.
            string(REGEX REPLACE "^.* -> " "" target "${CMAKE_MATCH_3}")
            string(LENGTH "${target}" bytes)
        endif()
        if(type STREQUAL "-" OR type STREQUAL "l")
            math(EXPR size "${size} + (${bytes} + 1023) / 1024")
        else()
            math(EXPR size "${size} + 1")
        endif()
    endforeach()

    execute_process(COMMAND tar -xzf "${work}/control.tar.gz" -C "${work}/control"
        COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND tar -tzf "${work}/control.tar.gz"
        OUTPUT_VARIABLE members COMMAND_ERROR_IS_FATAL ANY)
    file(READ "${work}/control/control" control)
    if(NOT control MATCHES "(^|\n)Installed-Size: [0-9]+\n")
        message(FATAL_ERROR "debian_control.cmake: CPack's control file has no Installed-Size:\n${control}")
    endif()
    string(REGEX REPLACE "(^|\n)Installed-Size: [0-9]+\n" "\\1Installed-Size: ${size}\n"
        control "${control}")
    file(WRITE "${work}/control/control" "${control}")
    file(WRITE "${work}/members" "${members}")
    execute_process(
        COMMAND tar --format=gnu --owner=root:0 --group=root:0 --mode=644
                --mtime=@${epoch} --no-recursion -C "${work}/control" -T "${work}/members" -cf -
        COMMAND gzip -9n
        OUTPUT_FILE "${work}/control.tar.gz"
        RESULT_VARIABLE statuses)
    if(NOT statuses MATCHES "^0(;0)?$")
        message(FATAL_ERROR "debian_control.cmake: tar or gzip failed: ${statuses}")
    endif()

    # The ar archive: its magic line, then each member under a header of
    # its name, date, owner, group, mode and size, padded to an even length.
    execute_process(
        COMMAND sh -c [[
            member() {
                size=$(wc -c < "$1")
                printf '%-16s%-12s%-6s%-6s%-8s%-10s`\n' "$1" "$2" 0 0 100644 "$size"
                cat "$1"
                [ $((size % 2)) -eq 0 ] || printf '\n'
            }
            printf '!<arch>\n'
            member debian-binary "$1" && member control.tar.gz "$1" && member data.tar.gz "$1"
            ]] sh "${epoch}"
        WORKING_DIRECTORY "${work}"
        OUTPUT_FILE "${package}.new"
        COMMAND_ERROR_IS_FATAL ANY)
    file(RENAME "${package}.new" "${package}")
    file(REMOVE_RECURSE "${work}")
endforeach()
