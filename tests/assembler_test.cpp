// What real assemblers make of the listing, one row each: NASM, YASM, FASM,
// and JWasm with MASM's syntax alone. The listing assembles to exactly the bytes of
// the standard tables, and no damage to it gets through.

#include <string>

#include <gtest/gtest.h>

#include "assembler.h"
#include "run_tool.h"

namespace {

class Assembler : public ::testing::TestWithParam<const AssemblerRow*> {};

TEST_P(Assembler, ReadsTheListingAsTheStandardTables)
{
    const RunResult run = run_tool();
    ASSERT_EQ(run.exit_code(), 0);
    EXPECT_TRUE(GetParam()->assembles_to_standard_tables(without_banner(run.out)));
}

TEST_P(Assembler, TellsADamagedListingFromTheRealOne)
{
    const RunResult run = run_tool();
    ASSERT_EQ(run.exit_code(), 0);
    const std::string sections = without_banner(run.out);
    for (const Damage& damage : listing_damages) {
        if (damage.label_only && !GetParam()->checks_label_sizes)
            continue;
        SCOPED_TRACE(damage.what);
        const std::string text = damaged(sections, damage);
        ASSERT_FALSE(text.empty());
        EXPECT_FALSE(GetParam()->assembles_to_standard_tables(text));
    }
}

INSTANTIATE_TEST_SUITE_P(, Assembler, ::testing::Values(&nasm_assembler, &yasm_assembler,
                                                              &fasm_assembler, &jwasm_assembler),
                         [](const ::testing::TestParamInfo<const AssemblerRow*>& info) {
                             return std::string(info.param->name);
                         });

} // namespace
