// A platform's program, run here as its row of cmake/platforms.cmake says:
// as it is (runner none), by qemu-user or by Wine. It writes the host's
// listing with its system's line ends, and each way of failing to write
// that its runner can show ends it with status 1 and the message, or
// through SIGPIPE, as the README says. (DOS programs have tests of their
// own, in DOSBox and on the FreeDOS kernel; DOS has no pipes, and the
// browser none of these ways.)
//
// CTest names the program and its runner in the environment:
// VORMIKAN_PROGRAM, VORMIKAN_RUNNER, VORMIKAN_RUNNER_PROGRAM and
// VORMIKAN_RUNNER_SYSROOT. The tests of each runner are registered as
// "<runner>.<Test>" (none, qemu_user, wine), the cases of the table as
// "<runner>.EndsAWriteError/<case>", and a platform's tests are those of its
// runner.

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "files.h"
#include "readme.h"
#include "registered_test.h"
#include "run_tool.h"

namespace {

// How a run that could not write everything must end.
struct Ending {
    enum Kind {
        reason,      // status 1, "vormikan: write error: <reason>"
        any_reason,  // status 1, with a reason or without one
        sigpipe,     // ended by SIGPIPE, having said nothing
    };
    Kind kind;
    std::string text;  // the reason, for Kind::reason
};

struct WriteErrorCase {
    const char* name;
    Stdout out;
    bool ignore_sigpipe;
    Ending ending;
};

struct Runner {
    const char* row_name;  // as cmake/platforms.cmake's RUNNER names it
    const char* id;        // the tests' names begin with it
    const char* line_end;  // of the listing it writes
    int deadline_seconds;
    std::vector<WriteErrorCase> cases;
};

// The reason that the README gives, in backquotes, right after the words
// FROM, however its lines are broken; empty where it gives none.
std::string readme_reason(const std::string& from)
{
    const std::string words = std::regex_replace(from, std::regex(" "), "\\s+");
    std::smatch match;
    const std::string text = readme();
    if (std::regex_search(text, match, std::regex(words + "\\s+`([^`]+)`")))
        return match[1];
    return "";
}

Ending with_reason(const std::string& text) { return Ending{Ending::reason, text}; }

// Where Linux's C library runs the program, natively or under qemu-user:
// the reasons are that library's, the broken pipe's the README's; a reader
// that is gone ends the program through SIGPIPE unless it is ignored.
std::vector<WriteErrorCase> linux_cases()
{
    return {
        {"full_device", Stdout::dev_full, false, with_reason(std::strerror(ENOSPC))},
        {"closed_output", Stdout::closed, false, with_reason(std::strerror(EBADF))},
        {"reader_gone", Stdout::pipe_reader_gone, false, Ending{Ending::sigpipe, ""}},
        {"reader_gone_sigpipe_ignored", Stdout::pipe_reader_gone, true,
         with_reason(readme_reason("where SIGPIPE is ignored, it reports"))},
    };
}

// Windows has no SIGPIPE: a reader that is gone is a failed write, whose
// reason the README gives; its C runtime (msvcrt) names a bad handle as
// its _sys_errlist does, and may give no reason for a full device.
std::vector<WriteErrorCase> windows_cases()
{
    const std::string broken_pipe =
        readme_reason("On Windows the C runtime gives the reason for a broken pipe as");
    return {
        {"full_device", Stdout::dev_full, false, Ending{Ending::any_reason, ""}},
        {"closed_output", Stdout::closed, false, with_reason("Bad file descriptor")},
        {"reader_gone", Stdout::pipe_reader_gone, false, with_reason(broken_pipe)},
        {"reader_gone_sigpipe_ignored", Stdout::pipe_reader_gone, true, with_reason(broken_pipe)},
    };
}

std::vector<Runner> runners()
{
    return {
        {"none", "none", "\n", 10, linux_cases()},
        {"qemu-user", "qemu_user", "\n", 30, linux_cases()},
        // Wine starts its server for the first program; later ones are quick.
        {"wine", "wine", "\r\n", 60, windows_cases()},
    };
}

std::string environment(const char* name)
{
    const char* const value = std::getenv(name);
    return value != nullptr ? value : "";
}

// Runs the platform's program as runner runs it.
RunResult run_with(const Runner& runner, RunOptions options)
{
    const std::string program = environment("VORMIKAN_PROGRAM");
    options.deadline_seconds = runner.deadline_seconds;
    if (std::string(runner.row_name) == "none")
        return run_program(program, options);
    std::vector<std::string> arguments;
    const std::string sysroot = environment("VORMIKAN_RUNNER_SYSROOT");
    if (std::string(runner.row_name) == "qemu-user" && !sysroot.empty())
        arguments = {"-L", sysroot};
    arguments.push_back(program);
    arguments.insert(arguments.end(), options.arguments.begin(), options.arguments.end());
    options.arguments = arguments;
    return run_program(environment("VORMIKAN_RUNNER_PROGRAM"), options);
}

// What CTest named is what the test's name says.
void check_environment(const Runner& runner)
{
    ASSERT_EQ(environment("VORMIKAN_RUNNER"), runner.row_name)
        << "the platform's runner is not this test's";
    ASSERT_NE(environment("VORMIKAN_PROGRAM"), "") << "VORMIKAN_PROGRAM names no program";
    if (std::string(runner.row_name) != "none") {
        ASSERT_NE(environment("VORMIKAN_RUNNER_PROGRAM"), "")
            << "VORMIKAN_RUNNER_PROGRAM names no runner";
    }
}

std::string with_line_end(const std::string& text, const std::string& line_end)
{
    return line_end == "\r\n" ? with_crlf(text) : text;
}

void writes_the_host_listing(const Runner& runner)
{
    check_environment(runner);
    const RunResult host = run_tool();
    ASSERT_EQ(host.exit_code(), 0);
    const std::string expected = with_line_end(host.out, runner.line_end);

    const RunResult run = run_with(runner, RunOptions());
    ASSERT_TRUE(run.finished) << "the program did not end";
    EXPECT_EQ(run.exit_code(), 0) << "wait status " << run.wait_status;
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(run.out == expected) << first_difference(run.out, expected);
}

void ends_a_write_error(const Runner& runner, const WriteErrorCase& c)
{
    check_environment(runner);
    RunOptions options;
    options.out = c.out;
    options.ignore_sigpipe = c.ignore_sigpipe;
    const RunResult run = run_with(runner, options);
    ASSERT_TRUE(run.finished) << "the program did not end";
    const std::string line_end = runner.line_end;
    switch (c.ending.kind) {
    case Ending::reason:
        ASSERT_NE(c.ending.text, "") << "the case names no reason";
        EXPECT_EQ(run.exit_code(), 1) << "wait status " << run.wait_status;
        EXPECT_EQ(run.err, "vormikan: write error: " + c.ending.text + line_end);
        break;
    case Ending::any_reason:
        EXPECT_EQ(run.exit_code(), 1) << "wait status " << run.wait_status;
        EXPECT_TRUE(std::regex_match(run.err,
                                     std::regex("vormikan: write error(: [^\r\n]+)?" + line_end)))
            << run.err;
        break;
    case Ending::sigpipe:
        EXPECT_TRUE(run.killed_by(SIGPIPE)) << "wait status " << run.wait_status;
        EXPECT_EQ(run.err, "");
        break;
    }
}

const bool registered = [] {
    for (const Runner& runner : runners()) {
        register_test(runner.id, "WritesTheHostListing",
                      [runner] { writes_the_host_listing(runner); });
        for (const WriteErrorCase& c : runner.cases) {
            register_test(runner.id, std::string("EndsAWriteError/") + c.name,
                     [runner, c] { ends_a_write_error(runner, c); });
        }
    }
    return true;
}();

} // namespace
