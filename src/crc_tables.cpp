#include "crc_tables.h"

namespace {

// Both widths follow one rule. Register is exactly as wide as the table, so
// a right shift always brings in a zero at the top; the casts bring back to
// that width whatever integer promotion widened the arithmetic to.
template <typename Register>
void build_table(Register (&table)[crc_table_size], Register shift_constant)
{
    for (unsigned index = 0; index < crc_table_size; ++index) {
        Register crc = static_cast<Register>(index);
        for (int bit = 0; bit < 8; ++bit) {
            const bool low_bit_set = (crc & 1u) != 0;
            crc = static_cast<Register>(crc >> 1);
            if (low_bit_set)
                crc = static_cast<Register>(crc ^ shift_constant);
        }
        table[index] = crc;
    }
}

} // namespace

// The template arguments are spelled out: Open Watcom cannot deduce them
// from a reference to an array.
void build_crc16_table(uint16_t (&crc16_table)[crc_table_size])
{
    build_table<uint16_t>(crc16_table, crc16_shift_constant);
}

void build_crc32_table(uint32_t (&crc32_table)[crc_table_size])
{
    build_table<uint32_t>(crc32_table, crc32_shift_constant);
}
