// The listing as the built tool writes it, line by line.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "oracles.h"
#include "readme.h"
#include "run_tool.h"

namespace {

// Line n of the output is lines[n - 1]. Nothing after the last line feed is
// dropped, so a final line end would show up as an extra, empty line.
std::vector<std::string> split_lines(const std::string& text)
{
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\n')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    return lines;
}

bool is_comment(const std::string& line) { return line.compare(0, 1, ";") == 0; }

class Listing : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const RunResult run = run_tool();
        ASSERT_EQ(run.exit_code(), 0);
        text = new std::string(run.out);
        lines = new std::vector<std::string>(split_lines(run.out));
    }
    static void TearDownTestSuite()
    {
        delete text;
        delete lines;
    }
    static const std::string* text;
    static const std::vector<std::string>* lines;
};

const std::string* Listing::text = nullptr;
const std::vector<std::string>* Listing::lines = nullptr;

TEST_F(Listing, Has124LinesWithOnlyLineFeedsAndNoFinalLineEnd)
{
    EXPECT_EQ(lines->size(), 124u);
    EXPECT_EQ(std::count(text->begin(), text->end(), '\n'), 123);
    EXPECT_EQ(text->find('\r'), std::string::npos);
    ASSERT_FALSE(text->empty());
    EXPECT_EQ(text->back(), 'h') << "the last entry ends the output";
}

enum class Check {
    exact,       // every line in the range is text
    data_lines,  // every line in the range but the comments begins with
                 // text and is length characters long
    comments,    // the comment lines in the range, joined by '|', are text
};

struct LineCase {
    const char* what;
    std::size_t first;
    std::size_t last;
    Check check;
    const char* text;
    std::size_t length;
};

// The banner as the README's sample output shows it, version and date
// included.
const std::string banner = readme_banner();

const LineCase line_cases[] = {
    {"banner", 1, 1, Check::exact, banner.c_str(), 0},
    {"two empty lines after the banner", 2, 3, Check::exact, "", 0},
    {"16-bit label line", 4, 4, Check::exact, "crc16_table\tlabel\tword", 0},
    {"first 16-bit data line", 5, 5, Check::exact,
     "\tdw 00000h, 0C0C1h, 0C181h, 00140h, 0C301h, 003C0h, 00280h, 0C241h", 0},
    {"16-bit data lines", 5, 43, Check::data_lines, "\tdw ", 66},
    {"16-bit index comments", 5, 43, Check::comments,
     "; 20h|; 40h|; 60h|; 80h|; A0h|; C0h|; E0h", 0},
    {"last 16-bit data line", 43, 43, Check::exact,
     "\tdw 08201h, 042C0h, 04380h, 08341h, 04100h, 081C1h, 08081h, 04040h", 0},
    {"one empty line between the sections", 44, 44, Check::exact, "", 0},
    {"32-bit label line", 45, 45, Check::exact, "crc32_table\tlabel\tdword", 0},
    {"first 32-bit data line", 46, 46, Check::exact,
     "\tdd 000000000h, 077073096h, 0EE0E612Ch, 0990951BAh", 0},
    {"32-bit data lines", 46, 124, Check::data_lines, "\tdd ", 50},
    {"32-bit index comments", 46, 124, Check::comments,
     "; 10h|; 20h|; 30h|; 40h|; 50h|; 60h|; 70h|; 80h|; 90h|; A0h|; B0h|; C0h|"
     "; D0h|; E0h|; F0h",
     0},
    {"last 32-bit data line", 124, 124, Check::exact,
     "\tdd 0B40BBE37h, 0C30C8EA1h, 05A05DF1Bh, 02D02EF8Dh", 0},
};

TEST_F(Listing, LinesAreLaidOutAsDocumented)
{
    ASSERT_EQ(lines->size(), 124u);
    for (const LineCase& c : line_cases) {
        SCOPED_TRACE(c.what);
        std::string comments;
        for (std::size_t n = c.first; n <= c.last; ++n) {
            const std::string& line = (*lines)[n - 1];
            switch (c.check) {
            case Check::exact:
                EXPECT_EQ(line, c.text) << "line " << n;
                break;
            case Check::data_lines:
                if (is_comment(line))
                    break;
                EXPECT_EQ(line.compare(0, 4, c.text), 0) << "line " << n << ": " << line;
                EXPECT_EQ(line.size(), c.length) << "line " << n << ": " << line;
                break;
            case Check::comments:
                if (is_comment(line))
                    comments += (comments.empty() ? "" : "|") + line;
                break;
            }
        }
        if (c.check == Check::comments) {
            EXPECT_EQ(comments, c.text);
        }
    }
}

struct Section {
    const char* what;
    std::size_t first_line;
    std::size_t last_line;
    const char* opener;
    int digits;
    std::uint32_t (*oracle)(unsigned index);
};

std::uint32_t crc16_oracle(unsigned index) { return boost_crc16_entry(index); }

const Section sections[] = {
    {"16-bit", 5, 43, "\tdw ", 4, crc16_oracle},
    {"32-bit", 46, 124, "\tdd ", 8, zlib_crc32_entry},
};

// Reads each section back as an assembler would see it: every entry, in
// order, is the oracle's, and every comment names the index of the entry on
// the data line below it.
TEST_F(Listing, SectionsHoldTheOracleTablesInIndexOrder)
{
    ASSERT_EQ(lines->size(), 124u);
    for (const Section& s : sections) {
        SCOPED_TRACE(s.what);
        unsigned index = 0;
        for (std::size_t n = s.first_line; n <= s.last_line; ++n) {
            const std::string& line = (*lines)[n - 1];
            if (is_comment(line)) {
                // The exact comment texts are pinned above; here only the
                // index they name matters.
                EXPECT_EQ(std::stoul(line.substr(2), nullptr, 16), index)
                    << "line " << n << ": " << line;
                continue;
            }
            ASSERT_EQ(line.compare(0, 4, s.opener), 0) << "line " << n;
            std::string rest = line.substr(4);
            while (!rest.empty()) {
                ASSERT_LT(index, 256u) << "line " << n;
                const std::size_t comma = rest.find(", ");
                const std::string entry = rest.substr(0, comma);
                rest = comma == std::string::npos ? "" : rest.substr(comma + 2);
                char expected[16];
                std::snprintf(expected, sizeof expected, "0%0*lXh", s.digits,
                              static_cast<unsigned long>(s.oracle(index)));
                EXPECT_EQ(entry, expected) << "line " << n << ", index " << index;
                ++index;
            }
        }
        EXPECT_EQ(index, 256u);
    }
}

} // namespace
