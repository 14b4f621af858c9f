// Lookup tables of byte-at-a-time, right-shifting (bit-reflected) CRCs.
#ifndef VORMIKAN_CRC_TABLES_H
#define VORMIKAN_CRC_TABLES_H

#include <stdint.h>

// One entry for every byte value.
const unsigned crc_table_size = 256;

// x^16 + x^15 + x^2 + 1 with its bits reversed, x^16 implied (CRC-16/ARC).
const uint16_t crc16_shift_constant = 0xA001u;

// The IEEE 802.3 CRC-32 polynomial with its bits reversed, x^32 implied.
// The suffix keeps the literal unsigned and 32 bits wide where int has 16.
const uint32_t crc32_shift_constant = 0xEDB88320uL;

// Fills every entry i with the register left after i has been shifted
// through it bit by bit, least significant bit first.
void build_crc16_table(uint16_t (&crc16_table)[crc_table_size]);
void build_crc32_table(uint32_t (&crc32_table)[crc_table_size]);

#endif
