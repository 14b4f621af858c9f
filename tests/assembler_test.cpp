// What a real assembler, NASM, makes of the listing: the table sections must
// assemble to exactly the bytes of the standard tables.

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "oracles.h"
#include "run_tool.h"

namespace {

const std::string nasm = VORMIKAN_NASM;
const std::string nasm_include_dir = VORMIKAN_NASM_INCLUDE_DIR;

// The first line is the banner, which is not assembler source.
std::string without_banner(const std::string& listing)
{
    const std::size_t banner_end = listing.find('\n');
    return banner_end == std::string::npos ? "" : listing.substr(banner_end + 1);
}


// Code after the include that needs NASM's own size names: the macro must
// give them back once the included file is done. In 16-bit code these are
// FF 07 and 66 FF 07.
const char* const code_after_tables = "inc word [bx]\ninc dword [bx]\n";
const char bytes_after_tables[] = "\xFF\x07\x66\xFF\x07";

// Assembles sections, included the way a NASM user includes them, followed
// by code that uses "word" and "dword", as a flat binary, and compares it
// with the tables of zlib and Boost.CRC as an x86 program holds them.
::testing::AssertionResult assembles_to_standard_tables(const std::string& sections)
{
    TemporaryFolder temporary("nasm");
    const std::string folder = temporary.path();
    write_file(folder + "/crc_tables.inc", sections);
    write_file(folder + "/tables.asm",
               std::string("%include \"include_masm_tables.inc\"\n"
                           "include_masm_tables \"crc_tables.inc\"\n") +
                   code_after_tables);

    RunOptions options;
    options.arguments = {"-f", "bin", "-w+all", "-w+error",
                         "-I", nasm_include_dir + "/", "-I", folder + "/",
                         "-o", folder + "/tables.bin", folder + "/tables.asm"};
    const RunResult run = run_program(nasm, options);
    std::string bytes = read_file(folder + "/tables.bin");

    if (run.exit_code() != 0)
        return ::testing::AssertionFailure() << "nasm failed:\n" << run.err;
    if (run.err != "")
        return ::testing::AssertionFailure() << "nasm warned:\n" << run.err;
    const std::string code(bytes_after_tables, sizeof bytes_after_tables - 1);
    if (bytes.size() < code.size() || bytes.compare(bytes.size() - code.size(), code.size(), code) != 0)
        return ::testing::AssertionFailure() << "the code after the tables is not FF 07 66 FF 07";
    bytes.resize(bytes.size() - code.size());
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
    {"one 16-bit entry off by one bit", "0C0C1h", "0C0C0h"},
    {"one 32-bit entry off by one bit", "0EDB88320h", "0EDB88321h"},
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
