// Writes a lookup table as a section of x86 assembler source, Intel style.
#ifndef VORMIKAN_LISTING_H
#define VORMIKAN_LISTING_H

#include <cstdio>
#include <stdint.h>

#include "crc_tables.h"

// What the 16-bit and the 32-bit section differ in, for a table of Entry
// values: a layout goes only with a table of its own width. Every string
// that begins a line opens it with its own line feed and none ends with
// one, so a section never ends the line it is on: whoever writes next
// decides what follows.
template <typename Entry>
struct table_layout {
    const char* label_line;
    const char* data_line_opener;
    unsigned entries_per_line;
    const char* entry_format;       // every entry but the last on its line
    const char* last_entry_format;  // the last entry on a line
    const char* index_comment_format; // takes the index of the next entry
    unsigned comment_period;        // entries per index comment: four data lines
};

extern const table_layout<uint16_t> crc16_layout;
extern const table_layout<uint32_t> crc32_layout;

// Writes the label line and then all entries in data lines, with an index
// comment before every comment_period-th entry but the first. Write errors
// are left on the stream for the caller to find with ferror.
void write_table_section(std::FILE* out, const table_layout<uint16_t>& layout,
                         const uint16_t (&table)[crc_table_size]);
void write_table_section(std::FILE* out, const table_layout<uint32_t>& layout,
                         const uint32_t (&table)[crc_table_size]);

#endif
