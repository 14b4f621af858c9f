// Table entries from CRC implementations that this project did not write.
#ifndef VORMIKAN_TESTS_ORACLES_H
#define VORMIKAN_TESTS_ORACLES_H

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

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

// The catalogue models that the two tables serve, with the CRC of
// "123456789", their check value, computed by Boost.CRC and zlib.
struct ModelCheck {
    const char* name;
    int digits;
    std::uint32_t check;
};

inline const char* check_input() { return "123456789"; }

template <int Bits, unsigned long Poly, unsigned long Init, unsigned long XorOut>
std::uint32_t boost_check_value()
{
    boost::crc_optimal<Bits, Poly, Init, XorOut, true, true> crc;
    crc.process_bytes(check_input(), 9);
    return static_cast<std::uint32_t>(crc.checksum());
}

inline std::uint32_t zlib_crc32(const std::string& bytes)
{
    return static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

inline std::vector<ModelCheck> model_checks()
{
    return {
        {"CRC-16/ARC", 4, boost_check_value<16, 0x8005, 0, 0>()},
        {"CRC-16/MODBUS", 4, boost_check_value<16, 0x8005, 0xFFFF, 0>()},
        {"CRC-16/USB", 4, boost_check_value<16, 0x8005, 0xFFFF, 0xFFFF>()},
        {"CRC-16/MAXIM-DOW", 4, boost_check_value<16, 0x8005, 0, 0xFFFF>()},
        {"CRC-32/ISO-HDLC", 8, zlib_crc32(check_input())},
        {"CRC-32/JAMCRC", 8, boost_check_value<32, 0x04C11DB7, 0xFFFFFFFF, 0>()},
    };
}

// What both DOS examples print: each model's name and check value, then
// the CRC-32/ISO-HDLC of the tables' own bytes, each line ending in CR LF.
inline std::string examples_report()
{
    std::string report;
    char line[64];
    for (const ModelCheck& model : model_checks()) {
        std::snprintf(line, sizeof line, "%s %0*lX\r\n", model.name, model.digits,
                      static_cast<unsigned long>(model.check));
        report += line;
    }
    std::snprintf(line, sizeof line, "tables %08lX\r\n",
                  static_cast<unsigned long>(zlib_crc32(x86_tables_image())));
    return report + line;
}

#endif
