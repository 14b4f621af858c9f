// What the assembler tests share: the listing as an assembler reads it, and
// the bytes it must assemble to.
#ifndef VORMIKAN_TESTS_ASSEMBLER_H
#define VORMIKAN_TESTS_ASSEMBLER_H

#include <algorithm>
#include <string>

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

// Runs assembles on every damaged copy of the sections: each must fail. An
// assembler that does not check label sizes (checks_label_sizes false)
// skips the damage to a label alone.
template <typename Assemble>
void expect_every_damage_rejected(const std::string& sections, Assemble assembles,
                                  bool checks_label_sizes)
{
    for (const Damage& damage : listing_damages) {
        if (damage.label_only && !checks_label_sizes)
            continue;
        SCOPED_TRACE(damage.what);
        const std::string text = damaged(sections, damage);
        ASSERT_FALSE(text.empty());
        EXPECT_FALSE(assembles(text));
    }
}

#endif
