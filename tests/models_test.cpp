// The manual page's CRC models, as the build writes it, against the
// catalogue.

#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "files.h"
#include "oracles.h"

namespace {

struct TextModel {
    std::string name, table, init, xorout, check;
};

// Each paragraph of the CRC MODELS section: ".B NAME", maybe a line of
// aliases, ".BR TABLE :", and "initial value I, final exclusive-or X,
// check value C.".
std::vector<TextModel> manual_page_models()
{
    std::string page = read_file(VORMIKAN_MANUAL_PAGE);
    const std::string heading = "\n.SH CRC MODELS\n";
    const std::size_t begin = page.find(heading);
    if (begin == std::string::npos)
        return {};
    const std::size_t end = page.find("\n.SH ", begin + heading.size());
    std::string section = page.substr(begin, end - begin);
    section = std::regex_replace(section, std::regex("\\\\-"), "-");
    const std::regex paragraph("\\.B ([A-Z0-9/-]+)\\n(?:[^.\\n][^\\n]*\\n)?\\.BR (crc(16|32)_table) :\\n"
                               "initial value (0[0-9A-F]+h), final exclusive-or (0[0-9A-F]+h), "
                               "check value (0[0-9A-F]+h)\\.");
    std::vector<TextModel> models;
    for (std::sregex_iterator m(section.begin(), section.end(), paragraph), last; m != last; ++m)
        models.push_back({(*m)[1], (*m)[2], (*m)[4], (*m)[5], (*m)[6]});
    return models;
}

TEST(ManualPage, ModelsAreTheCatalogue)
{
    const std::vector<TextModel> models = manual_page_models();
    ASSERT_EQ(models.size(), sizeof crc_models / sizeof crc_models[0])
        << "the manual page " VORMIKAN_MANUAL_PAGE " does not list the catalogue's models";
    for (std::size_t i = 0; i < models.size(); ++i) {
        const CrcModel& model = crc_models[i];
        SCOPED_TRACE(model.name);
        EXPECT_EQ(models[i].name, model.name);
        EXPECT_EQ(models[i].table, model.width == 16 ? "crc16_table" : "crc32_table");
        EXPECT_EQ(models[i].init, listing_constant(model.init, model.width));
        EXPECT_EQ(models[i].xorout, listing_constant(model.xorout, model.width));
        EXPECT_EQ(models[i].check, listing_constant(model.check, model.width));
    }
}

} // namespace
