# vormikan_write_tables(OUTPUT <file>): adds the custom command that writes
# vormikan's table sections, without the banner line, to <file>, through
# write_tables.cmake (the global property VORMIKAN_WRITE_TABLES_SCRIPT, set
# by whoever includes this file), with the executable
# vormikan::vormikan. The file is written again when vormikan changes, and
# a failed run leaves the old file as it was.
#
# Name <file> in one target, as a source or in add_custom_target's DEPENDS,
# and make every other target that uses the file depend on that one:
#
#   vormikan_write_tables(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/crc_tables.inc)
#   add_custom_target(crc_tables DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/crc_tables.inc)
#   add_dependencies(my_program crc_tables)
#
# Otherwise a Makefile generator runs the command once for each target that
# names the file, which is safe (each run has files of its own) but slower.
function(vormikan_write_tables)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "OUTPUT" "")
    if(NOT arg_OUTPUT OR arg_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "usage: vormikan_write_tables(OUTPUT <file>)")
    endif()
    get_filename_component(output "${arg_OUTPUT}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
    get_property(script GLOBAL PROPERTY VORMIKAN_WRITE_TABLES_SCRIPT)
    if(NOT script)
        message(FATAL_ERROR "vormikan_write_tables: the global property VORMIKAN_WRITE_TABLES_SCRIPT names no write_tables.cmake")
    endif()
    add_custom_command(
        OUTPUT "${output}"
        COMMAND "${CMAKE_COMMAND}" -D "TOOL=$<TARGET_FILE:vormikan::vormikan>"
                -D "OUTPUT=${output}" -P "${script}"
        DEPENDS vormikan::vormikan "${script}"
        COMMENT "Writing vormikan's CRC tables to ${arg_OUTPUT}"
        VERBATIM)
endfunction()
