// The tool built for Windows with MinGW-w64, run under Wine: the C
// runtime's text mode writes each line feed as CR LF, and a failed write
// ends it with status 1 as on every other system.

#include <cstdlib>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "files.h"
#include "run_tool.h"
#include "vormikan_tools.h"

namespace {

// The program under test: that of the Windows platform whose tests these
// are, which CTest names in the environment, as the Wine that runs it.
std::string windows_executable()
{
    const char* const program = std::getenv("VORMIKAN_WINDOWS_EXECUTABLE");
    return program != nullptr ? program : "";
}

RunResult run_under_wine(Stdout out)
{
    RunOptions options;
    options.arguments = {windows_executable()};
    options.set_environment = {std::string("WINEPREFIX=") + VORMIKAN_WINEPREFIX,
                               "WINEDEBUG=-all"};
    options.out = out;
    // Wine starts its server for the first program; later ones are quick.
    options.deadline_seconds = 60;
    const char* const wine = std::getenv("VORMIKAN_WINE");
    return run_program(wine != nullptr ? wine : VORMIKAN_WINE_PROGRAM, options);
}

TEST(WindowsBuild, WritesTheHostListingWithCrLf)
{
    ASSERT_NE(windows_executable(), "") << "VORMIKAN_WINDOWS_EXECUTABLE names no program";
    const RunResult host = run_tool();
    ASSERT_EQ(host.exit_code(), 0);
    const std::string expected = with_crlf(host.out);

    const RunResult run = run_under_wine(Stdout::pipe);
    ASSERT_TRUE(run.finished) << "Wine did not end";
    EXPECT_EQ(run.exit_code(), 0);
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(run.out == expected) << first_difference(run.out, expected);
}

TEST(WindowsBuild, ReportsAFullDeviceWithStatus1)
{
    const RunResult run = run_under_wine(Stdout::dev_full);
    ASSERT_TRUE(run.finished) << "Wine did not end";
    EXPECT_EQ(run.exit_code(), 1);
    // One line, on standard error, in text mode; the C runtime may or may
    // not give a reason.
    EXPECT_TRUE(std::regex_match(run.err, std::regex("vormikan: write error(: [^\r\n]+)?\r\n")))
        << run.err;
}

} // namespace
