// The DOS example that includes the tables, run on DOS itself, in DOSBox.

#include <cstdint>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>
#include <zlib.h>

#include "dosbox.h"
#include "oracles.h"
#include "run_tool.h"

namespace {

// CRC-32 of both tables as they lie in memory on x86, according to zlib.
std::uint32_t tables_fingerprint()
{
    const std::string image = x86_tables_image();
    return static_cast<std::uint32_t>(crc32(
        0, reinterpret_cast<const Bytef*>(image.data()), static_cast<uInt>(image.size())));
}

TEST(DosExample, ComputesTheCheckValuesWithTheTables)
{
    char fingerprint[16];
    std::snprintf(fingerprint, sizeof fingerprint, "%08X",
                  static_cast<unsigned>(tables_fingerprint()));

    TemporaryFolder drive_c("crccheck");
    const DosRun run = run_in_dosbox(VORMIKAN_CRCCHECK, drive_c.path());
    ASSERT_TRUE(run.ran) << run.problem;
    EXPECT_EQ(run.out, std::string("BB3D\r\nCBF43926\r\n") + fingerprint + "\r\n");
    EXPECT_EQ(run.errorlevel, "errorlevel 0");
}

} // namespace
