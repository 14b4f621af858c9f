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

// A catalogue model that one of the tables serves: the table-driven loop
// with its own initial value and final xor. Every model is reflected.
struct CrcModel {
    const char* name;
    unsigned width;        // 16 or 32: which table
    std::uint32_t init;
    std::uint32_t xorout;
    std::uint32_t check;   // the catalogue's CRC of "123456789"
};

// The six models of the README's table, with the values the published
// catalogue of parametrised CRC algorithms gives them.
const CrcModel crc_models[] = {
    {"CRC-16/ARC", 16, 0x0000u, 0x0000u, 0xBB3Du},
    {"CRC-16/MODBUS", 16, 0xFFFFu, 0x0000u, 0x4B37u},
    {"CRC-16/USB", 16, 0xFFFFu, 0xFFFFu, 0xB4C8u},
    {"CRC-16/MAXIM-DOW", 16, 0x0000u, 0xFFFFu, 0x44C2u},
    {"CRC-32/ISO-HDLC", 32, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xCBF43926u},
    {"CRC-32/JAMCRC", 32, 0xFFFFFFFFu, 0x00000000u, 0x340BC6D9u},
};

inline const char* check_input() { return "123456789"; }

// A model's value as the listing writes a constant of its table: a leading
// 0, then four or eight digits, and h.
inline std::string listing_constant(std::uint32_t value, unsigned width)
{
    char text[16];
    std::snprintf(text, sizeof text, "0%0*lXh", width == 16 ? 4 : 8,
                  static_cast<unsigned long>(value));
    return text;
}

// Boost.CRC's CRC of bytes under the model's parameters: the polynomial of
// each table (0x8005 and 0x04C11DB7, which the tables hold reflected).
inline std::uint32_t boost_crc(const CrcModel& model, const std::string& bytes)
{
    if (model.width == 16) {
        boost::crc_basic<16> crc(0x8005u, static_cast<std::uint16_t>(model.init),
                                 static_cast<std::uint16_t>(model.xorout), true, true);
        crc.process_bytes(bytes.data(), bytes.size());
        return crc.checksum();
    }
    boost::crc_basic<32> crc(0x04C11DB7u, model.init, model.xorout, true, true);
    crc.process_bytes(bytes.data(), bytes.size());
    return static_cast<std::uint32_t>(crc.checksum());
}

inline std::uint32_t zlib_crc32(const std::string& bytes)
{
    return static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

// What both DOS examples print: each model's name and check value, as
// Boost.CRC computes it, then the CRC-32/ISO-HDLC of the tables' own bytes,
// as zlib computes it, each line ending in CR LF.
inline std::string examples_report()
{
    std::string report;
    char line[80];
    for (const CrcModel& model : crc_models) {
        std::snprintf(line, sizeof line, "%.32s %0*lX\r\n", model.name,
                      model.width == 16 ? 4 : 8,
                      static_cast<unsigned long>(boost_crc(model, check_input())));
        report += line;
    }
    std::snprintf(line, sizeof line, "tables %08lX\r\n",
                  static_cast<unsigned long>(zlib_crc32(x86_tables_image())));
    return report + line;
}

#endif
