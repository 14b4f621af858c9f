// How a run ends: what the tool ignores, and how it reports output that
// did not arrive.

#include <csignal>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "run_tool.h"

namespace {

// Runs the tool under varied arguments, environment, input and kinds of standard output, and
// checks its text, its messages and the way it ends. The small builders each change one field of a
// default RunOptions, so a case differs from a plain run in that respect alone. The first test
// takes a plain run as its baseline, the second expects exit code 1 and an error message, and the
// third expects death by SIGPIPE.
struct IgnoredCase {
    const char* what;
    RunOptions options;
};

RunOptions with_arguments(std::vector<std::string> arguments)
{
    RunOptions options;
    options.arguments = std::move(arguments);
    return options;
}

RunOptions with_empty_environment()
{
    RunOptions options;
    options.empty_environment = true;
    return options;
}

RunOptions with_input(std::string text)
{
    RunOptions options;
    options.stdin_text = std::move(text);
    return options;
}

RunOptions to(Stdout out)
{
    RunOptions options;
    options.out = out;
    return options;
}

TEST(Run, WritesTheSameTextWhateverItIsGiven)
{
    const RunResult plain = run_tool();
    ASSERT_EQ(plain.exit_code(), 0);
    ASSERT_EQ(plain.err, "");
    // The other runs are compared only with this one, so a baseline that was empty or cut short
    // would let them all pass.
    ASSERT_GT(plain.out.size(), 5000u);

    const IgnoredCase cases[] = {
        {"help and version options", with_arguments({"--help", "--version", "-h"})},
        {"odd arguments", with_arguments({"", "-", "out.asm", "%s%n%X"})},
        {"an empty environment", with_empty_environment()},
        {"text on standard input", with_input("crc16_table\n0123456789\n")},
        {"a regular file as standard output", to(Stdout::regular_file)},
        {"a terminal as standard output", to(Stdout::terminal)},
    };
    for (const IgnoredCase& c : cases) {
        SCOPED_TRACE(c.what);
        const RunResult run = run_tool(c.options);
        EXPECT_EQ(run.exit_code(), 0);
        EXPECT_EQ(run.err, "");
        // Comparing inside EXPECT_TRUE keeps a failure from printing both long texts.
        EXPECT_TRUE(run.out == plain.out) << "output differs from a plain run";
    }
}

// The reason is the errno value whose strerror text must end the tool's message.
struct FailureCase {
    const char* what;
    RunOptions options;
    int reason;
};

RunOptions to_reader_that_leaves_and_sigpipe_ignored()
{
    RunOptions options = to(Stdout::pipe_closed_early);
    // An ignored signal stays ignored across execve, so the tool's write returns EPIPE instead of
    // the signal killing it.
    options.ignore_sigpipe = true;
    return options;
}

TEST(Run, ReportsOutputThatDidNotArrive)
{
    const FailureCase cases[] = {
        {"a full device", to(Stdout::dev_full), ENOSPC},
        {"standard output closed", to(Stdout::closed), EBADF},
        {"a reader that leaves early, SIGPIPE ignored",
         to_reader_that_leaves_and_sigpipe_ignored(), EPIPE},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.what);
        const RunResult run = run_tool(c.options);
        // Checked first because exit_code() is -1 both for a run killed at the deadline and for
        // one ended by a signal.
        ASSERT_TRUE(run.finished) << "the tool did not end";
        EXPECT_EQ(run.exit_code(), 1);
        EXPECT_EQ(run.err,
                  std::string("vormikan: write error: ") + std::strerror(c.reason) + "\n");
    }
}

// As with any filter, a reader that leaves ends the tool through SIGPIPE; it
// must neither hang nor end as though everything had been written.
TEST(Run, EndsWhenItsReaderLeavesEarly)
{
    const RunResult run = run_tool(to(Stdout::pipe_closed_early));
    ASSERT_TRUE(run.finished) << "the tool did not end";
    EXPECT_TRUE(run.killed_by(SIGPIPE)) << "wait status " << run.wait_status;
    // These are the ten bytes that run_program reads before it closes its end of the pipe, so the
    // banner must begin with them.
    EXPECT_EQ(run.out, "VORMIKAN 1");
}

} // namespace
