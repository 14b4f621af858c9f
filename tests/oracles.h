// Table entries from CRC implementations that this project did not write.
#ifndef VORMIKAN_TESTS_ORACLES_H
#define VORMIKAN_TESTS_ORACLES_H

#include <cstdint>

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

#endif
