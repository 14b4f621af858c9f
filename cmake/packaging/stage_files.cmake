# vormikan_stage_files(FROM TO NAME...): copies each NAME, a path relative to
# FROM, to the same path under TO, with mode 755 if it is a program (it
# starts with "#!" or "MZ") or else 644, whatever the umask and modes of the
# copies it was given, so that a package made from TO has the same modes
# everywhere.
function(vormikan_stage_files from to)
    foreach(name IN LISTS ARGN)
        get_filename_component(folder "${to}/${name}" DIRECTORY)
        file(MAKE_DIRECTORY "${folder}")
        file(COPY_FILE "${from}/${name}" "${to}/${name}")
        file(READ "${from}/${name}" start LIMIT 2 HEX)
        set(mode OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
        if(start STREQUAL "2321" OR start STREQUAL "4d5a")  # "#!" or "MZ"
            list(APPEND mode OWNER_EXECUTE GROUP_EXECUTE WORLD_EXECUTE)
        endif()
        file(CHMOD "${to}/${name}" PERMISSIONS ${mode})
    endforeach()
endfunction()
