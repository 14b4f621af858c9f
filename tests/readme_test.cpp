// The README's facts about the tool, against the catalogue and the tool.

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "oracles.h"
#include "readme.h"
#include "run_tool.h"

namespace {

// One row of the README's table, kept as the text it shows, so that a comparison also covers
// leading zeros, digit count and the final h.
struct ReadmeModel {
    std::string table, name, width, init, xorout, check;
};

std::vector<ReadmeModel> readme_models()
{
    // The [^|]* lets other text follow the name in its cell without being captured.
    const std::regex row("\\| `(crc16_table|crc32_table)` \\| ([A-Z0-9/-]+)[^|]*\\| ([0-9]+) \\| "
                         "`(0[0-9A-F]+h)` \\| `(0[0-9A-F]+h)` \\| `(0[0-9A-F]+h)` \\|");
    std::vector<ReadmeModel> models;
    std::istringstream lines(readme());
    std::string line;
    std::smatch match;
    // regex_match needs the whole line to fit, so a model row laid out differently is passed over
    // and shows up as a wrong count.
    while (std::getline(lines, line))
        if (std::regex_match(line, match, row))
            models.push_back({match[1], match[2], match[3], match[4], match[5], match[6]});
    return models;
}

TEST(Readme, TableOfModelsIsTheCatalogue)
{
    const std::vector<ReadmeModel> models = readme_models();
    // Fatal, because the loop indexes crc_models by the README's row number; the rows must also
    // keep the catalogue's order.
    ASSERT_EQ(models.size(), sizeof crc_models / sizeof crc_models[0]);
    for (std::size_t i = 0; i < models.size(); ++i) {
        const CrcModel& model = crc_models[i];
        SCOPED_TRACE(model.name);
        EXPECT_EQ(models[i].name, model.name);
        EXPECT_EQ(models[i].table, model.width == 16 ? "crc16_table" : "crc32_table");
        EXPECT_EQ(models[i].width, std::to_string(model.width));
        // For example, 0xFFFF at width 16 becomes "0FFFFh".
        EXPECT_EQ(models[i].init, listing_constant(model.init, model.width));
        EXPECT_EQ(models[i].xorout, listing_constant(model.xorout, model.width));
        EXPECT_EQ(models[i].check, listing_constant(model.check, model.width));
    }
}

TEST(Readme, SampleOutputBeginsWithTheToolsBanner)
{
    const RunResult run = run_tool();
    ASSERT_EQ(run.exit_code(), 0);
    const std::string banner = readme_banner();
    ASSERT_FALSE(banner.empty()) << "the README shows no banner";
    // Cuts before the newline, as getline did for the banner.
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')), banner);
}

} // namespace
