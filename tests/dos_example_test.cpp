// The DOS examples that include the tables, run on DOS: each must print the
// check value of every catalogue model the tables serve, as Boost.CRC and
// zlib compute them on the host.

#include <string>

#include <gtest/gtest.h>

#include "dos_test.h"
#include "files.h"
#include "oracles.h"

namespace {

void expect_report(Dos dos, const std::string& program)
{
    TemporaryFolder folder("dos-example");
    const DosRun run = run_on_dos(dos, program, folder.path());
    ASSERT_TRUE(run.ran) << run.problem;
    EXPECT_EQ(run.out, examples_report());
    EXPECT_EQ(run.exit_code, 0);
    if (run.err_captured) {
        EXPECT_EQ(run.err, "");
    }
}

[[maybe_unused]] const bool registered = [] {
    for (Dos dos : every_dos) {
        add_dos_test(dos, "DosExample", "NasmSyntaxPrintsEveryModelsCheckValue",
                     [=] { expect_report(dos, VORMIKAN_CRCCHECK); });
        add_dos_test(dos, "DosExample", "MasmSyntaxPrintsEveryModelsCheckValue",
                     [=] { expect_report(dos, VORMIKAN_CRCMASM); });
        add_dos_test(dos, "DosExample", "FasmSyntaxPrintsEveryModelsCheckValue",
                     [=] { expect_report(dos, VORMIKAN_CRCFASM); });
    }
    return true;
}();

} // namespace
