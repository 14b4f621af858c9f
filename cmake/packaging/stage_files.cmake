# vormikan_stage_files(FROM TO NAME... [PROGRAMS NAME...]): copies each NAME,
# a path relative to FROM, to the same path under TO, with mode 755 where
# it is one of the PROGRAMS and 644 otherwise, whatever the umask and modes
# of the copies it was given, so that a package made from TO has the same
# modes everywhere. Which files are programs is the caller's to say: the
# packaging module of a platform names its program, the source archive its
# scripts.
function(vormikan_stage_files from to)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "PROGRAMS")
    foreach(program IN LISTS arg_PROGRAMS)
        if(NOT program IN_LIST arg_UNPARSED_ARGUMENTS)
            message(FATAL_ERROR "vormikan_stage_files: the program ${program} is not among the files")
        endif()
    endforeach()
    foreach(name IN LISTS arg_UNPARSED_ARGUMENTS)
        get_filename_component(folder "${to}/${name}" DIRECTORY)
        file(MAKE_DIRECTORY "${folder}")
        file(COPY_FILE "${from}/${name}" "${to}/${name}")
        set(mode OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
        if(name IN_LIST arg_PROGRAMS)
            list(APPEND mode OWNER_EXECUTE GROUP_EXECUTE WORLD_EXECUTE)
        endif()
        file(CHMOD "${to}/${name}" PERMISSIONS ${mode})
    endforeach()
endfunction()
