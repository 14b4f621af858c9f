// What a real assembler, NASM, makes of the listing: the table sections must
// assemble to exactly the bytes of the standard tables.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "oracles.h"
#include "run_tool.h"

namespace {

const std::string nasm = VORMIKAN_NASM;
const std::string nasm_include_dir = VORMIKAN_NASM_INCLUDE_DIR;

void write_file(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}


// The first line is the banner, which is not assembler source.
std::string without_banner(const std::string& listing)
{
    const std::size_t banner_end = listing.find('\n');
    return banner_end == std::string::npos ? "" : listing.substr(banner_end + 1);
}


// Assembles sections, included the way a NASM user includes them, as a flat
// binary, and compares it with the tables of zlib and Boost.CRC as an x86
// program holds them.
::testing::AssertionResult assembles_to_standard_tables(const std::string& sections)
{
    if (access(nasm.c_str(), X_OK) != 0)
        return ::testing::AssertionFailure()
               << "nasm not found (" << nasm << "): install the Debian package nasm";

    char folder_template[] = "/tmp/vormikan-nasm-XXXXXX";
    if (mkdtemp(folder_template) == nullptr)
        return ::testing::AssertionFailure() << "cannot make a temporary folder";
    const std::string folder = folder_template;
    write_file(folder + "/crc_tables.inc", sections);
    write_file(folder + "/tables.asm",
               "%include \"include_masm_tables.inc\"\n"
               "include_masm_tables \"crc_tables.inc\"\n");

    RunOptions options;
    options.arguments = {"-f", "bin", "-w+all", "-w+error",
                         "-I", nasm_include_dir + "/", "-I", folder + "/",
                         "-o", folder + "/tables.bin", folder + "/tables.asm"};
    const RunResult run = run_program(nasm, options);
    const std::string bytes = read_file(folder + "/tables.bin");
    std::filesystem::remove_all(folder);

    if (run.exit_code() != 0)
        return ::testing::AssertionFailure() << "nasm failed:\n" << run.err;
    if (run.err != "")
        return ::testing::AssertionFailure() << "nasm warned:\n" << run.err;
    const std::string expected = x86_tables_image();
    if (bytes.size() != expected.size())
        return ::testing::AssertionFailure()
               << bytes.size() << " bytes, not " << expected.size();
    const std::size_t at = static_cast<std::size_t>(
        std::mismatch(bytes.begin(), bytes.end(), expected.begin()).first - bytes.begin());
    if (at < 512)
        return ::testing::AssertionFailure()
               << "CRC-16 entry " << at / 2 << " differs from Boost.CRC's";
    if (at < bytes.size())
        return ::testing::AssertionFailure()
               << "CRC-32 entry " << (at - 512) / 4 << " differs from zlib's";
    return ::testing::AssertionSuccess();
}

TEST(Assembler, ReadsTheListingAsTheStandardTables)
{
    const RunResult run = run_tool();
    ASSERT_EQ(run.exit_code(), 0);
    EXPECT_TRUE(assembles_to_standard_tables(without_banner(run.out)));
}

struct Damage {
    const char* what;
    const char* from;
    const char* to;
};

// Faults the tool could make that an assembler would not let through, as a
// check that the comparison above can fail.
const Damage damages[] = {
    {"a constant without its leading 0", "0C0C1h", "C0C1h"},
    {"a 16-bit line in dd", "\tdw ", "\tdd "},
    {"a 32-bit line in dw", "\tdd ", "\tdw "},
    {"one entry off by one bit", "0EDB88320h", "0EDB88321h"},
};

TEST(Assembler, TellsADamagedListingFromTheRealOne)
{
    const RunResult run = run_tool();
    ASSERT_EQ(run.exit_code(), 0);
    const std::string sections = without_banner(run.out);
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        std::string damaged = sections;
        const std::size_t at = damaged.find(damage.from);
        ASSERT_NE(at, std::string::npos);
        damaged.replace(at, std::string(damage.from).size(), damage.to);
        EXPECT_FALSE(assembles_to_standard_tables(damaged));
    }
}

} // namespace
