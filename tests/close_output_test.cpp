// The end-of-run check on streams whose failures the tool cannot provoke
// through its own output.

#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "close_output.h"

namespace {

std::string contents(std::FILE* file)
{
    std::rewind(file);
    std::string text;
    int c;
    while ((c = std::fgetc(file)) != EOF)
        text += static_cast<char>(c);
    return text;
}

class CloseOutput : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(diagnostics, nullptr); }
    void TearDown() override { std::fclose(diagnostics); }
    std::FILE* diagnostics = std::tmpfile();
};

TEST_F(CloseOutput, SaysNothingWhenEverythingArrived)
{
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    std::fputs("crc16_table", out);
    EXPECT_EQ(close_output(out, diagnostics), EXIT_SUCCESS);
    EXPECT_EQ(contents(diagnostics), "");
}

// A write that failed long before the end still counts, though the close
// itself has nothing left to flush and succeeds.
TEST_F(CloseOutput, ReportsAnEarlierFailedWriteWhenTheCloseSucceeds)
{
    std::FILE* out = std::fopen("/dev/null", "r");
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(std::fputs("crc16_table", out), EOF);
    ASSERT_NE(std::ferror(out), 0);
    EXPECT_EQ(close_output(out, diagnostics), EXIT_FAILURE);
    EXPECT_EQ(contents(diagnostics), "vormikan: write error: Bad file descriptor\n");
}

} // namespace
