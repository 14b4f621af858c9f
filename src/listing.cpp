#include "listing.h"

// A leading 0 makes every constant start with a digit, as MASM needs to tell
// 0C0C1h from a symbol; the index comments need none.
const table_layout<uint16_t> crc16_layout = {
    "\ncrc16_table\tlabel\tword",
    "\n\tdw ",
    8,
    "0%04Xh, ",
    "0%04Xh",
    "\n; %Xh",
    32,
};

const table_layout<uint32_t> crc32_layout = {
    "\ncrc32_table\tlabel\tdword",
    "\n\tdd ",
    4,
    "0%08lXh, ",
    "0%08lXh",
    "\n; %Xh",
    16,
};

namespace {

// The types that %X and %lX take, whatever uint32_t is on this compiler.
inline unsigned int format_argument(uint16_t entry) { return entry; }
inline unsigned long format_argument(uint32_t entry) { return entry; }

template <typename Entry>
void write_section(std::FILE* out, const table_layout<Entry>& layout,
                   const Entry (&table)[crc_table_size])
{
    const unsigned last_on_line = layout.entries_per_line - 1;

    std::fputs(layout.label_line, out);
    for (unsigned index = 0; index < crc_table_size; ++index) {
        if (index != 0 && index % layout.comment_period == 0)
            std::fprintf(out, layout.index_comment_format, index);
        const unsigned column = index % layout.entries_per_line;
        if (column == 0)
            std::fputs(layout.data_line_opener, out);
        std::fprintf(out,
                     column == last_on_line ? layout.last_entry_format
                                            : layout.entry_format,
                     format_argument(table[index]));
    }
}

} // namespace

// Open Watcom cannot deduce Entry from a reference to an array.
void write_table_section(std::FILE* out, const table_layout<uint16_t>& layout,
                         const uint16_t (&table)[crc_table_size])
{
    write_section<uint16_t>(out, layout, table);
}

void write_table_section(std::FILE* out, const table_layout<uint32_t>& layout,
                         const uint32_t (&table)[crc_table_size])
{
    write_section<uint32_t>(out, layout, table);
}
