// Programs run on DOS itself, in DOSBox: the example that uses the tables.

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <zlib.h>

#include "oracles.h"
#include "run_tool.h"

namespace {

std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs a DOS program in DOSBox; returns its standard output and sets status
// to "ok" or "failed", how the program ended.
std::string run_in_dosbox(const std::string& program, const std::string& name,
                          std::string& status)
{
    const std::string folder = std::string(VORMIKAN_DOSBOX_FOLDER) + "/" + name;
    RunOptions options;
    options.arguments = {program, folder};
    options.deadline_seconds = 90;
    const RunResult run = run_program(VORMIKAN_DOSBOX_RUNNER, options);
    EXPECT_EQ(run.exit_code(), 0) << run.err;
    status = run.out;
    return read_file(folder + "/OUT.TXT");
}

// CRC-32 of both tables as they lie in memory on x86, according to zlib.
std::uint32_t tables_fingerprint()
{
    unsigned char bytes[512 + 1024];
    for (unsigned i = 0; i < 256; ++i) {
        const std::uint32_t crc16 = boost_crc16_entry(i);
        const std::uint32_t crc32 = zlib_crc32_entry(i);
        for (unsigned b = 0; b < 2; ++b)
            bytes[2 * i + b] = static_cast<unsigned char>(crc16 >> (8 * b));
        for (unsigned b = 0; b < 4; ++b)
            bytes[512 + 4 * i + b] = static_cast<unsigned char>(crc32 >> (8 * b));
    }
    return static_cast<std::uint32_t>(crc32(0, bytes, sizeof bytes));
}

TEST(DosExample, ComputesTheCheckValuesWithTheTables)
{
    char fingerprint[16];
    std::snprintf(fingerprint, sizeof fingerprint, "%08X",
                  static_cast<unsigned>(tables_fingerprint()));

    std::string status;
    const std::string out = run_in_dosbox(VORMIKAN_CRCCHECK, "crccheck", status);
    EXPECT_EQ(out, std::string("BB3D\r\nCBF43926\r\n") + fingerprint + "\r\n");
    EXPECT_EQ(status, "ok\n");
}

} // namespace
