// Table entries from CRC implementations that this project did not write.
#ifndef VORMIKAN_TESTS_ORACLES_H
#define VORMIKAN_TESTS_ORACLES_H

#include <cstdint>
#include <string>

#include <boost/crc.hpp>
#include <zlib.h>

// Entry i of the reflected CRC-16 table is the CRC-16/ARC (initial value 0,
// no final xor) of the single byte i.
inline std::uint16_t boost_crc16_entry(unsigned index)
{
    boost::crc_16_type crc;
    const unsigned char byte = static_cast<unsigned char>(index);
    crc.process_byte(byte);
    return static_cast<std::uint16_t>(crc.checksum());
}

inline std::uint32_t zlib_crc32_entry(unsigned index)
{
    return static_cast<std::uint32_t>(get_crc_table()[index]);
}

// Both tables as an x86 program holds them, the 16-bit one first and the
// 32-bit one right after it, every entry little-endian: 1,536 bytes.
inline std::string x86_tables_image()
{
    std::string bytes;
    for (unsigned i = 0; i < 256; ++i)
        for (int b = 0; b < 2; ++b)
            bytes += static_cast<char>(boost_crc16_entry(i) >> (8 * b) & 0xFFu);
    for (unsigned i = 0; i < 256; ++i)
        for (int b = 0; b < 4; ++b)
            bytes += static_cast<char>(zlib_crc32_entry(i) >> (8 * b) & 0xFFu);
    return bytes;
}

#endif
