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

// The catalogue itself, against the implementations we did not write.
TEST(Catalogue, ChecksAreThoseOfBoostAndZlib)
{
    for (const CrcModel& model : crc_models) {
        SCOPED_TRACE(model.name);
        EXPECT_EQ(boost_crc(model, check_input()), model.check);
        if (model.width == 32 && model.init == 0xFFFFFFFFu && model.xorout == 0xFFFFFFFFu) {
            EXPECT_EQ(zlib_crc32(check_input()), model.check);
        }
    }
}

// The standard byte-at-a-time loop over the tables gives the catalogue's
// check value of every model that the documentation names.
TEST_F(CrcTables, TableDrivenLoopGivesCatalogueCheckValues)
{
    for (const CrcModel& model : crc_models) {
        SCOPED_TRACE(model.name);
        std::uint32_t crc = model.init;
        for (const char* p = check_input(); *p != '\0'; ++p) {
            const unsigned index = (crc ^ static_cast<unsigned char>(*p)) & 0xFFu;
            crc = (crc >> 8) ^ (model.width == 16 ? tables.crc16[index] : tables.crc32[index]);
        }
        crc ^= model.xorout;
        EXPECT_EQ(crc, model.check);
    }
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
