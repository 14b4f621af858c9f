# The listing API pairs each layout with its entry type: a table section
# written with the other width's layout does not compile, and the right
# pairs do. Each snippet is compiled alone against the headers of
# SOURCE_DIR, with the compiler COMPILER:
#
#   cmake -D COMPILER=g++ -D SOURCE_DIR=src -D WORK=folder -P listing_types_test.cmake

cmake_minimum_required(VERSION 3.25)

foreach(variable COMPILER SOURCE_DIR WORK)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "listing_types_test.cmake: ${variable} is not set")
    endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

# The cases: a name, whether it compiles, and the statement of the snippet.
set(cases
    "16-bit layout, 16-bit table|yes|write_table_section(stdout, crc16_layout, crc16_table)"
    "32-bit layout, 32-bit table|yes|write_table_section(stdout, crc32_layout, crc32_table)"
    "16-bit layout, 32-bit table|no|write_table_section(stdout, crc16_layout, crc32_table)"
    "32-bit layout, 16-bit table|no|write_table_section(stdout, crc32_layout, crc16_table)")
set(n 0)
foreach(case IN LISTS cases)
    string(REPLACE "|" ";" fields "${case}")
    list(GET fields 0 what)
    list(GET fields 1 compiles)
    list(GET fields 2 statement)
    math(EXPR n "${n} + 1")
    file(WRITE "${WORK}/case${n}.cpp" "#include \"listing.h\"
int main()
{
    uint16_t crc16_table[crc_table_size] = {0};
    uint32_t crc32_table[crc_table_size] = {0};
    ${statement};
    return crc16_table[0] + static_cast<int>(crc32_table[0]);
}
")
    execute_process(COMMAND "${COMPILER}" -fsyntax-only -I "${SOURCE_DIR}" "${WORK}/case${n}.cpp"
        RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(compiles STREQUAL "yes" AND NOT status EQUAL 0)
        message(SEND_ERROR "${what}: does not compile:\n${err}")
    elseif(compiles STREQUAL "no" AND status EQUAL 0)
        message(SEND_ERROR "${what}: compiles, but must not")
    else()
        message(STATUS "${what}: as it must be")
    endif()
endforeach()
