// vormikan: writes the lookup tables of the reflected CRC-16 (0xA001) and
// CRC-32 (0xEDB88320) as x86 assembler source on standard output.
//
// It reads nothing: no arguments, no environment, no input, so every run
// writes the same text.

#include <cstdio>
#include <stdint.h>

#include "close_output.h"
#include "crc_tables.h"
#include "listing.h"
#include "version.h"

int main()
{
    uint16_t crc16_table[crc_table_size];
    uint32_t crc32_table[crc_table_size];

    // The banner's second line feed and the one that opens the first label
    // line leave two empty lines between them.
    std::fputs("VORMIKAN " VORMIKAN_VERSION "  (C) " VORMIKAN_RELEASE_YEAR
               " the vormikan developers, " VORMIKAN_RELEASE_MONTH
               " " VORMIKAN_RELEASE_YEAR "\n\n",
               stdout);

    build_crc16_table(crc16_table);
    write_table_section(stdout, crc16_layout, crc16_table);

    // Ends the last 16-bit data line; the 32-bit label line opens a new one,
    // which leaves one empty line between the sections.
    std::fputs("\n", stdout);

    build_crc32_table(crc32_table);
    write_table_section(stdout, crc32_layout, crc32_table);

    // The output ends with the last entry: no line end follows it.
    return close_output(stdout, stderr);
}
