// Programs run on DOS itself, in DOSBox: the example that uses the tables,
// and the tool built for 16-bit DOS from the same source.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <zlib.h>

#include "oracles.h"
#include "run_tool.h"

namespace {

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
    const std::string image = x86_tables_image();
    return static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(image.data()), static_cast<uInt>(image.size())));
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

// Runs cmake with arguments, allowing a minute, and fails with its output.
::testing::AssertionResult cmake(std::vector<std::string> arguments)
{
    RunOptions options;
    options.arguments = std::move(arguments);
    options.deadline_seconds = 120;
    const RunResult run = run_program(VORMIKAN_CMAKE, options);
    if (run.exit_code() == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "cmake failed:\n" << run.out << run.err;
}

// Where the texts part, with some text on either side.
std::string first_difference(const std::string& actual, const std::string& expected)
{
    std::size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
        ++at;
    const std::size_t from = at < 20 ? 0 : at - 20;
    return "byte " + std::to_string(at) + " of " + std::to_string(actual.size()) + " (expected " +
           std::to_string(expected.size()) + "): got \"" + actual.substr(from, 40) +
           "\", expected \"" + expected.substr(from, 40) + "\"";
}

// DOS writes each line feed to a file as carriage return plus line feed, and
// that is all that may differ: a table computed with a 16-bit int, say,
// would not.
TEST(DosBuild, WritesTheHostListingWithDosLineEnds)
{
    const char* const watcom = std::getenv("WATCOM");
    ASSERT_TRUE(watcom != nullptr && *watcom != '\0')
        << "Open Watcom is not installed: set WATCOM and put $WATCOM/binl64 on PATH "
           "(scripts/check does so from the shared toolchains folder)";

    const std::string build = VORMIKAN_DOS_BUILD_FOLDER;
    ASSERT_TRUE(cmake({"-G", "Watcom WMake", "-D", "CMAKE_SYSTEM_NAME=DOS", "-D",
                       "CMAKE_SYSTEM_PROCESSOR=I86", "-D", "BUILD_TESTING=OFF", "-S",
                       VORMIKAN_SOURCE_DIR, "-B", build}));
    ASSERT_TRUE(cmake({"--build", build}));

    const RunResult host = run_tool();
    ASSERT_EQ(host.exit_code(), 0);
    std::string expected;
    for (char c : host.out)
        expected += c == '\n' ? std::string("\r\n") : std::string(1, c);

    std::string status;
    const std::string out = run_in_dosbox(build + "/vormikan.exe", "vormikan", status);
    EXPECT_TRUE(out == expected) << first_difference(out, expected);
    EXPECT_EQ(status, "ok\n");
}

} // namespace
