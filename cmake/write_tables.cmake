# Writes vormikan's table sections, without the banner line, to an include
# file for an assembler:
#
#   cmake -D TOOL=path/to/vormikan -D OUTPUT=crc_tables.inc -P write_tables.cmake
#
# The text goes to temporary files beside OUTPUT first and replaces OUTPUT
# only after the tool has exited with status 0 and written its banner line,
# so a failed run leaves OUTPUT as it was, and no temporary file behind.

foreach(variable TOOL OUTPUT)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "write_tables.cmake: ${variable} is not set")
    endif()
endforeach()

set(listing "${OUTPUT}.listing")
set(sections_file "${OUTPUT}.new")

# give_up(MESSAGE): removes the temporary files and stops with MESSAGE.
macro(give_up message)
    file(REMOVE "${listing}" "${sections_file}")
    message(FATAL_ERROR "write_tables.cmake: ${message}")
endmacro()

execute_process(COMMAND "${TOOL}"
    OUTPUT_FILE "${listing}"
    RESULT_VARIABLE status)
if(NOT status STREQUAL "0")
    give_up("${TOOL} failed: ${status}")
endif()

# The first line is the banner, which no assembler reads; the sections
# start right after the line feed that ends it.
file(READ "${listing}" text)
string(FIND "${text}" "\n" banner_end)
if(banner_end LESS 0)
    give_up("${TOOL} wrote no complete line")
endif()
math(EXPR sections_start "${banner_end} + 1")
string(SUBSTRING "${text}" ${sections_start} -1 sections)
file(WRITE "${sections_file}" "${sections}")
file(REMOVE "${listing}")
file(RENAME "${sections_file}" "${OUTPUT}")
