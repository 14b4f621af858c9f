// The computed tables against zlib, Boost.CRC and published check values.

#include <cstdint>
#include <cstring>

#include <gtest/gtest.h>

#include "crc_tables.h"
#include "oracles.h"

namespace {

struct Tables {
    uint16_t crc16[crc_table_size];
    uint32_t crc32[crc_table_size];
};

class CrcTables : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Garbage first, so an entry the builder skips cannot pass as 0.
        std::memset(&tables, 0xA5, sizeof tables);
        build_crc16_table(tables.crc16);
        build_crc32_table(tables.crc32);
    }
    Tables tables;
};

TEST_F(CrcTables, Crc16MatchesBoostForEveryByte)
{
    for (unsigned i = 0; i < crc_table_size; ++i)
        EXPECT_EQ(tables.crc16[i], boost_crc16_entry(i)) << "entry " << i;
}

TEST_F(CrcTables, Crc32MatchesZlibForEveryByte)
{
    for (unsigned i = 0; i < crc_table_size; ++i)
        EXPECT_EQ(tables.crc32[i], zlib_crc32_entry(i)) << "entry " << i;
}

// The standard byte-at-a-time loop over the tables gives the catalogue check
// values of "123456789": CRC-16/ARC 0xBB3D, CRC-32 (ISO-HDLC) 0xCBF43926.
TEST_F(CrcTables, TableDrivenLoopGivesCatalogueCheckValues)
{
    const char* const check_input = "123456789";

    std::uint16_t crc16 = 0;
    std::uint32_t crc32 = 0xFFFFFFFFu;
    for (const char* p = check_input; *p != '\0'; ++p) {
        const unsigned char byte = static_cast<unsigned char>(*p);
        crc16 = static_cast<std::uint16_t>(
            (crc16 >> 8) ^ tables.crc16[(crc16 ^ byte) & 0xFFu]);
        crc32 = (crc32 >> 8) ^ tables.crc32[(crc32 ^ byte) & 0xFFu];
    }
    crc32 ^= 0xFFFFFFFFu;

    EXPECT_EQ(crc16, 0xBB3Du);
    EXPECT_EQ(crc32, 0xCBF43926u);
}

struct TellingRow {
    unsigned index;
    std::uint16_t crc16;
    std::uint32_t crc32;
};

// 0 stays 0; 128 is the shift constant itself (the one set bit reaches bit 0
// after seven rounds and leaves with the eighth); 255 is the last entry.
const TellingRow telling_rows[] = {
    {0, 0x0000u, 0x00000000u},   {1, 0xC0C1u, 0x77073096u},
    {2, 0xC181u, 0xEE0E612Cu},   {3, 0x0140u, 0x990951BAu},
    {128, 0xA001u, 0xEDB88320u}, {255, 0x4040u, 0x2D02EF8Du},
};

TEST_F(CrcTables, TellingRows)
{
    for (const TellingRow& row : telling_rows) {
        EXPECT_EQ(tables.crc16[row.index], row.crc16) << "index " << row.index;
        EXPECT_EQ(tables.crc32[row.index], row.crc32) << "index " << row.index;
    }
}

} // namespace
