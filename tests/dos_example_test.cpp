// The DOS examples that include the tables, run on DOS itself, in DOSBox:
// each must print the check value of every catalogue model the tables
// serve, as Boost.CRC and zlib compute them on the host.

#include <string>

#include <gtest/gtest.h>

#include "dosbox.h"
#include "oracles.h"
#include "run_tool.h"

namespace {

void expect_report(const std::string& program)
{
    TemporaryFolder drive_c("dos-example");
    const DosRun run = run_in_dosbox(program, drive_c.path());
    ASSERT_TRUE(run.ran) << run.problem;
    EXPECT_EQ(run.out, examples_report());
    EXPECT_EQ(run.errorlevel, "errorlevel 0");
}

#ifdef VORMIKAN_CRCCHECK
TEST(DosExample, NasmSyntaxPrintsEveryModelsCheckValue)
{
    expect_report(VORMIKAN_CRCCHECK);
}
#endif

#ifdef VORMIKAN_CRCMASM
TEST(DosExample, MasmSyntaxPrintsEveryModelsCheckValue)
{
    expect_report(VORMIKAN_CRCMASM);
}
#endif

} // namespace
