# Writes vormikan's table sections, without the banner line, to an include
# file for an assembler:
#
#   cmake -D TOOL=path/to/vormikan -D OUTPUT=crc_tables.inc -P write_tables.cmake
#
# The text goes to a temporary file first and replaces OUTPUT only after the
# tool has exited with status 0, so a failed run never leaves a half-written
# include file behind.

foreach(variable TOOL OUTPUT)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "write_tables.cmake: ${variable} is not set")
    endif()
endforeach()

set(listing "${OUTPUT}.listing")
execute_process(COMMAND "${TOOL}"
    OUTPUT_FILE "${listing}"
    RESULT_VARIABLE status)
if(NOT status STREQUAL "0")
    file(REMOVE "${listing}")
    message(FATAL_ERROR "write_tables.cmake: ${TOOL} failed: ${status}")
endif()

# The first line is the banner, which no assembler reads; the rest starts
# with the line feed that ends it.
file(READ "${listing}" text)
string(FIND "${text}" "\n" banner_end)
if(banner_end LESS 0)
    message(FATAL_ERROR "write_tables.cmake: ${TOOL} wrote no complete line")
endif()
math(EXPR sections_start "${banner_end} + 1")
string(SUBSTRING "${text}" ${sections_start} -1 sections)
file(WRITE "${OUTPUT}.new" "${sections}")
file(REMOVE "${listing}")
file(RENAME "${OUTPUT}.new" "${OUTPUT}")
