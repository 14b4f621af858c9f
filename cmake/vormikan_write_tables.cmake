# vormikan_write_tables(OUTPUT <file> [TIMEOUT <seconds>]): adds the custom
# command that writes vormikan's table sections, without the banner line,
# to <file>, through write_tables.cmake, with the executable
# vormikan::vormikan. The file is written again when vormikan changes, and
# a failed run leaves the old file as it was. A vormikan that has not ended
# after TIMEOUT seconds (60 where not given) is stopped, and the build
# fails.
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
#
# Whoever includes this file names write_tables.cmake in a GLOBAL property,
# which the function reads wherever it is called, in any directory:
#
#   set_property(GLOBAL PROPERTY VORMIKAN_WRITE_TABLES_SCRIPT <folder>/write_tables.cmake)
function(vormikan_write_tables)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "OUTPUT;TIMEOUT" "")
    if("${arg_OUTPUT}" STREQUAL "" OR DEFINED arg_UNPARSED_ARGUMENTS
       OR DEFINED arg_KEYWORDS_MISSING_VALUES)
        message(FATAL_ERROR "usage: vormikan_write_tables(OUTPUT <file> [TIMEOUT <seconds>])")
    endif()
    # A custom command's OUTPUT is a list: a ";" would split the name, and a
    # line feed end a line of the build's own files.
    if(arg_OUTPUT MATCHES ";")
        message(FATAL_ERROR "vormikan_write_tables: the OUTPUT ${arg_OUTPUT} holds a \";\", "
                            "which CMake takes for a list separator: name a file without one")
    elseif(arg_OUTPUT MATCHES "\n")
        message(FATAL_ERROR "vormikan_write_tables: the OUTPUT ${arg_OUTPUT} holds a line feed, "
                            "which would end a line of the build's files: name a file without one")
    elseif(arg_OUTPUT MATCHES "#")
        message(FATAL_ERROR "vormikan_write_tables: the OUTPUT ${arg_OUTPUT} holds a \"#\", "
                            "which CMake does not take in the name of a file that a build "
                            "makes: name a file without one")
    endif()
    # A "[" holds the items of a list together until its "]": one without
    # the other would join the name to whatever follows it in CMake's lists.
    string(REGEX REPLACE "[^[]" "" opening "${arg_OUTPUT}")
    string(REGEX REPLACE "[^]]" "" closing "${arg_OUTPUT}")
    string(LENGTH "${opening}" opening)
    string(LENGTH "${closing}" closing)
    if(NOT opening EQUAL closing)
        message(FATAL_ERROR "vormikan_write_tables: the OUTPUT ${arg_OUTPUT} holds a \"[\" or "
                            "\"]\" without its other half, which CMake takes for the start or "
                            "end of a list: name a file without one")
    endif()
    set(timeout)
    if(DEFINED arg_TIMEOUT)
        if(NOT arg_TIMEOUT MATCHES "^[0-9]+$" OR arg_TIMEOUT EQUAL 0)
            message(FATAL_ERROR "vormikan_write_tables: TIMEOUT must be a whole number of "
                                "seconds above 0, not \"${arg_TIMEOUT}\"")
        endif()
        set(timeout -D "TIMEOUT=${arg_TIMEOUT}")
    endif()
    get_property(script GLOBAL PROPERTY VORMIKAN_WRITE_TABLES_SCRIPT)
    if("${script}" STREQUAL "")
        message(FATAL_ERROR "vormikan_write_tables: the GLOBAL property VORMIKAN_WRITE_TABLES_SCRIPT "
                            "is not set: set it to the path of write_tables.cmake where "
                            "vormikan_write_tables.cmake is included")
    elseif(NOT EXISTS "${script}" OR IS_DIRECTORY "${script}")
        message(FATAL_ERROR "vormikan_write_tables: the GLOBAL property VORMIKAN_WRITE_TABLES_SCRIPT "
                            "names ${script}, which is not a file")
    endif()
    get_filename_component(output "${arg_OUTPUT}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
    add_custom_command(
        OUTPUT "${output}"
        COMMAND "${CMAKE_COMMAND}" -D "TOOL=$<TARGET_FILE:vormikan::vormikan>"
                -D "OUTPUT=${output}" ${timeout} -P "${script}"
        DEPENDS vormikan::vormikan "${script}"
        COMMENT "Writing vormikan's CRC tables to ${arg_OUTPUT}"
        VERBATIM)
endfunction()
