// What the assembler tests share: the listing as an assembler reads it, and
// the bytes it must assemble to.
#ifndef VORMIKAN_TESTS_ASSEMBLER_H
#define VORMIKAN_TESTS_ASSEMBLER_H

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "oracles.h"

// The first line is the banner, which is not assembler source.
inline std::string without_banner(const std::string& listing)
{
    const std::size_t banner_end = listing.find('\n');
    return banner_end == std::string::npos ? "" : listing.substr(banner_end + 1);
}

// Whether bytes are the tables of zlib and Boost.CRC as an x86 program
// holds them; if not, which entry differs first.
inline ::testing::AssertionResult are_standard_tables(const std::string& bytes)
{
    const std::string expected = x86_tables_image();
    if (bytes.size() != expected.size())
        return ::testing::AssertionFailure() << bytes.size() << " bytes, not " << expected.size();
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

struct Damage {
    const char* what;
    const char* from;  // its first occurrence is replaced
    const char* to;
    bool label_only;   // changes no byte, only what a label says
};

// Faults the tool could make that an assembler would not let through, as a
// check that an assembler test can fail at all.
const Damage listing_damages[] = {
    {"a constant without its leading 0", "0C0C1h", "C0C1h", false},
    {"a 16-bit line in dd", "\tdw ", "\tdd ", false},
    {"a 32-bit line in dw", "\tdd ", "\tdw ", false},
    {"one 16-bit entry off by one bit", "0C0C1h", "0C0C0h", false},
    {"one 32-bit entry off by one bit", "0EDB88320h", "0EDB88321h", false},
    {"the 32-bit section labelled word", "crc32_table\tlabel\tdword",
     "crc32_table\tlabel\tword", true},
};

// text with its first from replaced by to; empty if from is not there.
inline std::string damaged(const std::string& text, const Damage& damage)
{
    const std::size_t at = text.find(damage.from);
    if (at == std::string::npos)
        return "";
    std::string result = text;
    result.replace(at, std::string(damage.from).size(), damage.to);
    return result;
}

// A real assembler: whether the sections, as its users include them,
// assemble to the standard tables, and whether it checks the size a label
// names (where not, the damage to a label alone is not for it).
struct AssemblerRow {
    const char* name;
    ::testing::AssertionResult (*assembles_to_standard_tables)(const std::string& sections);
    bool checks_label_sizes;
};

extern const AssemblerRow nasm_assembler;   // nasm_assembler.cpp
extern const AssemblerRow yasm_assembler;   // yasm_assembler.cpp
extern const AssemblerRow fasm_assembler;   // fasm_assembler.cpp
extern const AssemblerRow jwasm_assembler;  // jwasm_assembler.cpp

// Assembles sections with assembler, NASM or YASM, included the way a NASM
// user includes them, followed by code that uses "word" and "dword", as a
// flat binary, and compares it with the tables of zlib and Boost.CRC as an
// x86 program holds them (nasm_assembler.cpp). warnings: the options that
// turn them on; any it writes fails the run.
::testing::AssertionResult assembles_in_nasm_syntax(const std::string& assembler,
                                                    const std::vector<std::string>& warnings,
                                                    const std::string& sections);

#endif
